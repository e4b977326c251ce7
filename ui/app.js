(function () {
  'use strict';

  // Index = the step's position; anything else is "no step" and shows the
  // first sliver of the bar. Arrays rather than an object keyed by name, so
  // that a phase such as "constructor" cannot match an inherited property.
  var PHASES = ['prepare', 'install', 'configure', 'done'];
  var FRACTIONS = [0.18, 0.62, 0.88, 1];
  var LABELS = ['Preparando…', 'Instalando…', 'Configurando…', 'Concluído'];
  var NO_PHASE_FRACTION = 0.06;
  var NO_PHASE_LABEL = 'Preparando…';

  // Longer than the bar's 400 ms transition, so the bar is full when the
  // done panel replaces it.
  var DONE_DELAY_MS = 450;
  // Lets the user see the press take effect before the window goes away.
  var CLOSE_AFTER_LAUNCH_MS = 500;

  // Absent when the page is opened outside the shell.
  var bridge = window.__bridge__;
  var card = document.querySelector('.card');
  var steps = document.querySelectorAll('.steps li');

  function byId(id) {
    return document.getElementById(id);
  }

  function setText(id, text) {
    byId(id).textContent = text;
  }

  function setState(state) {
    card.setAttribute('data-state', state);
  }

  function applyPhase(phase) {
    var pos = PHASES.indexOf(phase);
    var done = pos === PHASES.length - 1;
    for (var i = 0; i < steps.length; i++) {
      steps[i].classList.toggle('is-done', done || i < pos);
      steps[i].classList.toggle('is-active', !done && i === pos);
    }
    card.style.setProperty('--progress',
      String(pos < 0 ? NO_PHASE_FRACTION : FRACTIONS[pos]));
    setText('stepLabel', pos < 0 ? NO_PHASE_LABEL : LABELS[pos]);
  }

  function fail(reason) {
    setText('error', String(reason));
    setState('error');
  }

  // The page does not wait for window operations nor look at their outcome;
  // a refused one must not surface as an unhandled rejection either.
  function windowOp(name) {
    if (!bridge) return;
    Promise.resolve(bridge.window[name]()).catch(function () {});
  }

  // Without a bridge the invoke throws synchronously inside the try, so the
  // page lands in "error" before it is ever drawn as "working".
  async function install() {
    setState('working');
    applyPhase('prepare');
    try {
      await bridge.invoke('install', {
        options: {
          autostart: byId('optAutostart').checked,
          desktop: byId('optDesktop').checked
        }
      });
    } catch (reason) {
      fail(reason);
      return;
    }
    applyPhase('done');
    setTimeout(setState, DONE_DELAY_MS, 'done');
  }

  async function launch() {
    try {
      await bridge.invoke('launch');
    } catch (reason) {
      fail(reason);
      return;
    }
    setTimeout(windowOp, CLOSE_AFTER_LAUNCH_MS, 'close');
  }

  async function boot() {
    if (!bridge) return;
    var info;
    try {
      info = await bridge.invoke('setup_info');
    } catch (reason) {
      return;
    }
    setText('version', info.version);
    if (info.installedVersion !== null) {
      var same = info.installedVersion === info.version;
      setText('ctaLabel', same ? 'Reinstalar' : 'Atualizar');
      setText('tagline', !same && info.installedVersion !== ''
        ? 'Atualizar da versão ' + info.installedVersion + ' para a ' + info.version + '.'
        : 'O KELMO já está neste computador.');
    }
    setText('where', 'Pasta: ' + info.installDir);
    if (info.payloadOk === false) {
      setText('error', 'Este instalador foi gerado sem o pacote do KELMO.');
      setState('error');
      byId('retry').hidden = true;
    }
    await bridge.listen('setup://phase', function (event) {
      applyPhase(event && event.payload ? event.payload.phase : undefined);
    });
  }

  function onClick(id, handler) {
    byId(id).addEventListener('click', function () {
      handler();
    });
  }

  onClick('min', function () { windowOp('minimize'); });
  onClick('close', function () { windowOp('close'); });
  onClick('finish', function () { windowOp('close'); });
  onClick('cancel', function () { windowOp('close'); });
  onClick('install', install);
  onClick('retry', install);
  onClick('launch', launch);

  boot();
})();
