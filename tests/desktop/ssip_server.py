# SPDX-License-Identifier: MIT
# A stand-in for speech-dispatcher on a Unix socket: it answers the SSIP commands a client sends
# and writes each text it is asked to speak, one a line, to a file, for the --speak test. Sent
# SIGUSR1 it stalls, as a server that stopped answering: it keeps the connection and reads on,
# but answers nothing more (and writes "(stalled)" to the file).
#   ssip_server.py SOCKET SPOKEN_FILE
import os
import signal
import socket
import sys

stalled = False


def stall(_signum, _frame):
    global stalled
    stalled = True


def serve(conn, spoken):
    data, text, speaking = b"", [], False
    while True:
        try:
            chunk = conn.recv(4096)
        except InterruptedError:
            continue
        if not chunk:
            return
        if stalled:
            if not spoken.closed:
                spoken.write("(stalled)\n")
                spoken.close()
            continue
        data += chunk
        while b"\r\n" in data:
            line, data = data.split(b"\r\n", 1)
            line = line.decode("utf-8", "replace")
            if speaking:
                if line == ".":
                    speaking = False
                    spoken.write(" ".join(text) + "\n")
                    spoken.flush()
                    text = []
                    conn.sendall(b"225-1\r\n225 OK MESSAGE QUEUED\r\n")
                else:
                    text.append(line[1:] if line.startswith("..") else line)
            elif line.upper() == "SPEAK":
                speaking = True
                conn.sendall(b"230 OK RECEIVING DATA\r\n")
            elif line.upper() == "QUIT":
                conn.sendall(b"231 HAPPY HACKING\r\n")
                return
            elif line.upper().startswith("SET SELF CLIENT_NAME"):
                conn.sendall(b"208 OK CLIENT NAME SET\r\n")
            else:
                conn.sendall(b"200 OK\r\n")


def main():
    path, spoken_path = sys.argv[1], sys.argv[2]
    signal.signal(signal.SIGUSR1, stall)
    if os.path.exists(path):
        os.unlink(path)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(1)
    server.settimeout(120)
    with open(spoken_path, "w", encoding="utf-8") as spoken:
        conn, _ = server.accept()
        with conn:
            serve(conn, spoken)


main()
