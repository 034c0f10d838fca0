/* The program's version. Plain definitions, so that the resource compiler
   reads them as well as C++. */
#ifndef QUORVEL_RES_VERSION_H
#define QUORVEL_RES_VERSION_H

#define QUORVEL_VERSION_NUMBERS 1, 0, 0, 4
#define QUORVEL_VERSION_TEXT "1.0.0.4"

#endif
