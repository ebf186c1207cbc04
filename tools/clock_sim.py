#!/usr/bin/env python3
"""A stand-in time clock for trying the serial clock window by hand.

    socat -d -d pty,raw,echo=0,link=/tmp/zkclock pty,raw,echo=0,link=/tmp/zkpc &
    python3 tools/clock_sim.py /tmp/zkclock            # answers every command
    python3 tools/clock_sim.py /tmp/zkclock --silent   # answers nothing
    python3 tools/clock_sim.py /tmp/zkclock --noise    # answers 120 characters of noise

Point COM1 at the other end (/tmp/zkpc) in the attendance library's settings, section
SerialPorts, key COM1. The clock prints each command it receives.
"""
import os
import sys
import time

COMMANDS = {b"02a1": 20, b"02a2": 68}  # clock set, off line: the whole command's length
ACK = b"0606060606"


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    mode = sys.argv[2] if len(sys.argv) > 2 else ""
    fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY)
    buf = b""
    while True:
        chunk = os.read(fd, 256)
        if not chunk:
            time.sleep(0.05)
            continue
        buf += chunk
        # Drop anything before the start of a known command.
        while len(buf) >= 4 and buf[:4] not in COMMANDS:
            buf = buf[1:]
        if len(buf) < 4 or len(buf) < COMMANDS[buf[:4]]:
            continue
        size = COMMANDS[buf[:4]]
        command, buf = buf[:size], buf[size:]
        print("received", command.decode("latin-1"), flush=True)
        time.sleep(0.05)
        if mode == "--silent":
            continue
        os.write(fd, b"x" * 120 if mode == "--noise" else ACK)


if __name__ == "__main__":
    sys.exit(main())
