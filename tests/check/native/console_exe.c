/* An exe of the other machine, standing for a launcher of that bitness: the
   check reads only its header. */
int mainCRTStartup(void) {
  return 0;
}
