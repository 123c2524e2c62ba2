"""Writes to the standard output a multipart message as Python's email package makes it, with its
default boundary: a text part, and a part whose quoted file name holds "=".
"""

import email.policy
import sys
from email.mime.application import MIMEApplication
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText

message = MIMEMultipart("related")
message.attach(MIMEText("first part\n"))
dicom = MIMEApplication(b"\0\1DICM\xff", "dicom")
dicom.add_header("Content-Disposition", "attachment", filename="a=b.dcm")
message.attach(dicom)
sys.stdout.buffer.write(message.as_bytes(policy=email.policy.HTTP))
