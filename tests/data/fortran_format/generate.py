#!/usr/bin/env python3
"""Writes edit_descriptors.tsv: the text gfortran writes for a table of edit descriptors and values.

Run by hand where gfortran is installed (python3 generate.py); the formatter test reads the table.
Each line: descriptor TAB value TAB the written field between '|' marks.
"""
import os
import subprocess
import tempfile

reals = ["0.0", "-0.0", "1.0", "-1.0", "0.5", "-0.5", "0.25", "0.125", "2.5", "12.3456", "-12.3456",
         "123456.789", "1.0e10", "1.0e-10", "9.9999", "0.99995", "99999.5", "1.0e100", "-1.0e-100",
         "1.0e-300", "3.14159265358979", "-2.71828", "1.0e5", "0.001234", "-0.0001", "10.0", "7.0e-5",
         "6.02214076e23", "-1.5e-5", "0.1", "999.9996"]
real_fmts = ["F10.3", "F10.7", "F5.1", "F6.3", "F8.0", "F4.3", "F3.1", "F5.2", "F12.5", "F20.10",
             "E10.3", "E12.4", "E13.5", "E9.3", "E8.3", "E15.7", "E10.3E3", "E12.4E1", "D13.5", "D10.3",
             "D18.9", "1PE13.5", "1PD18.9", "1PE10.3", "1PF10.3", "1PE12.4", "2PE13.5", "-1PE13.5",
             "0PE13.5", "1PD13.5", "2PF10.3", "-1PF10.3", "E10.3", "1PE9.3", "*"]
ints = ["0", "1", "-1", "7", "12345", "-12345", "123456", "2147483647", "-2147483647", "99999", "-9999"]
int_fmts = ["I5", "I3", "I1", "I10", "I12", "I5.3", "I5.0", "I2", "*"]


def lit(v):
    return v.replace("e", "d") if "e" in v else v + "d0"


def main():
    cases = [(f, v, "r") for f in real_fmts for v in reals] + [(f, v, "i") for f in int_fmts for v in ints]
    lines = ["program t", "  implicit none", "  double precision :: r", "  integer :: i"]
    for f, v, k in cases:
        if k == "r":
            lines.append(f"  r = {lit(v)}")
            item = "r"
        else:
            lines.append(f"  i = {v}")
            item = "i"
        if f == "*":
            lines.append(f"  write(*,*) {item}")
        else:
            lines.append(f"  write(*,'(\"|\",{f},\"|\")') {item}")
    lines.append("end program")
    with tempfile.TemporaryDirectory() as d:
        src = os.path.join(d, "t.f90")
        with open(src, "w") as fh:
            fh.write("\n".join(lines) + "\n")
        subprocess.run(["gfortran", "-ffree-line-length-none", src, "-o", os.path.join(d, "t")], check=True)
        out = subprocess.run([os.path.join(d, "t")], check=True, capture_output=True, text=True).stdout
    results = out.split("\n")
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "edit_descriptors.tsv"), "w") as fh:
        fh.write("# descriptor\tvalue\tgfortran output ('*' is list-directed: the whole record)\n")
        for (f, v, k), r in zip(cases, results):
            if f == "*":
                r = "|" + r + "|"
            fh.write(f"{f}\t{k}:{v}\t{r}\n")


main()
