/* The application's installer, embedded byte for byte in the read-only data of
   the executable, so that it is written to disk straight from the mapped image. */
    .section .rdata,"dr"
    .balign 16
    .globl kelmo_payload_begin
kelmo_payload_begin:
    .incbin KELMO_PAYLOAD_FILE
    .globl kelmo_payload_end
kelmo_payload_end:
    .byte 0
