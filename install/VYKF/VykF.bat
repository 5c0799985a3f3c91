#!/bin/sh
# The flow solver's batch file of the installation. Tesk writes "Vyk.dat" into this folder and runs
# this file, then reads "Vyk.unv" from here. It runs the program folder's vykf in this folder and
# answers its three questions: the card file "Vyk.dat", then the default listing "Vyk.lst" and
# universal file "Vyk.unv", each with "D" when the solver says the file already exists, so that it
# is written anew. The solver's exit status is this file's.
cd "$(dirname "$0")" || exit 1
answers='Vyk.dat\n\n'
[ -e Vyk.lst ] && answers="${answers}D\n"
answers="${answers}\n"
[ -e Vyk.unv ] && answers="${answers}D\n"
printf "$answers" | ../vykf
