/* The stand-in application's bytes, placed in the installer at build time so the
   installer is a single self-contained file like the real one. */
    .section .rdata,"dr"
    .balign 16
    .globl kelmo_standin_app_image
kelmo_standin_app_image:
    .incbin KELMO_STANDIN_APP_FILE
    .globl kelmo_standin_app_image_end
kelmo_standin_app_image_end:
