#ifndef PELLWORTH_BASE_USERS_ENCODING_POSIX_H_
#define PELLWORTH_BASE_USERS_ENCODING_POSIX_H_

// The "ANSI code page" of a Unix process is its locale's multibyte encoding;
// a program starts in the "C" locale until it asks for the user's. Asks once.
void useTheUsersEncoding();

#endif  // PELLWORTH_BASE_USERS_ENCODING_POSIX_H_
