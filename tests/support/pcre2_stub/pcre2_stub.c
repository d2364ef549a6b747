/* A stand-in for an incomplete regular-expression library: it exports every entry point the
   program binds except the name-table scan, and does nothing. Loading it must fail cleanly. */
int pcre2_compile_8(void) { return 0; }
int pcre2_code_free_8(void) { return 0; }
int pcre2_match_8(void) { return 0; }
int pcre2_match_data_create_8(void) { return 0; }
int pcre2_match_data_free_8(void) { return 0; }
int pcre2_get_ovector_pointer_8(void) { return 0; }
int pcre2_pattern_info_8(void) { return 0; }
int pcre2_get_error_message_8(void) { return 0; }
int pcre2_jit_compile_8(void) { return 0; }
