<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Owned By:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddCamDialog</name>
    <message>
        <source>create a unique name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 :: Add a Cam</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddressTest</name>
    <message>
        <source>%1: sent (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture has not changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This address cannot be fetched</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time taken: %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: HTTP %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: none (the server sent no status line)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redirects followed: %1, to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redirects followed: none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection: plain HTTP, not encrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection: TLS, with the certificate you trust for this cam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection: TLS, certificate verified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content type: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size: %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A stream that sent no picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An MJPEG stream: %1 pictures a second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 x %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A %1 of %2 x %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, but with HTTP %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer says it is a picture, but it cannot be shown (damaged, cut short or of an unknown kind)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server could not be reached: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The certificate is not trusted: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Issued to: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHA-256 fingerprint:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this is your own camera, start the cam and choose &quot;Trust This Certificate...&quot; on its panel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No whole answer came in time: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer is not a picture (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The answer could not be used: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cam refused the user name or password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cam asks for its password over plain HTTP, where it travels unencrypted; start the cam to agree to that for it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stream ended before its first picture: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>Could not write %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write in %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not replace %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AviWriter</name>
    <message>
        <source>a picture of %1 bytes is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the film would be longer than an AVI file can index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no picture to write</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CamAddress</name>
    <message>
        <source>the address uses %1://, which is not fetched; only http:// and https:// are</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the address has no &quot;/&quot; and path after the host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the address&apos;s host or port cannot be right</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CamDialog</name>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enter the exact path to the image (found by right clicking an image in your browser and selecting &quot;properties&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the time in seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetch the picture once from this address and say what came</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type the address of the cam&apos;s picture first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The URL must not contain line breaks, tabs or other control characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Testing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user name the cam asks for, if it asks for one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kept in the desktop&apos;s keyring, never in the cam list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The URL holds a user name and password. Keep them in the desktop&apos;s keyring instead, and save the URL without them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The refresh interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:: error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>you must enter all information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must not contain line breaks, tabs or other control characters, nor &quot;[name]&quot;.</source>
        <extracomment>%1 is &quot;The name&quot;, &quot;The URL&quot; or &quot;The refresh interval&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cam list could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CamFetcher</name>
    <message>
        <source>%1 has an invalid refresh interval: &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no whole answer within the refresh interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTTP %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CamListExchange</name>
    <message>
        <source>%1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a cam list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the cam list would grow past %1 MB with the cams of %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CamListModel</name>
    <message>
        <source>the cam list could not be read, so it was not changed: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CamListPane</name>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a Cam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Selected Cam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Selected Cam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Webcam Listing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not read the cam list: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record of %1 could not be found in the cam list file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record of %1 could not be found in the cam list file, so nothing was deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cam list could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:: error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CamPanel</name>
    <message>
        <source>Refresh now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop this cam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trust This Certificate...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Password Unencrypted...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cam %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CamPanelSet</name>
    <message>
        <source>%1 was not found in the cam list file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has an invalid refresh interval: &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no longer in the cam list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its refresh interval &quot;%1&quot; is not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24 cams run already</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>after a new password or a refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; its password travels unencrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading %1 [%2]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The certificate that %1 presented for %2 is not trusted (%3).

Issued to: %4
SHA-256 fingerprint:
%5

Trust exactly this certificate for %2 from now on? A different certificate will be refused again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trust this certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:: error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The trusted certificate could not be stored in your settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the certificate of %2 is trusted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send the password unencrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 asks for its user name and password over plain HTTP. They would travel unencrypted: anyone on the network between could read them.

Send them to %1 anyway from now on?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the password travels unencrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the picture could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 (right-click the panel to send it all the same)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 a new picture of %2 was not saved: the disk does not keep up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 the new picture could not be saved as %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 new picture saved as %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CamSocket</name>
    <message>
        <source>the TLS handshake failed: the server closed the connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the host name was not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the proxy could not be reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the proxy refused the user name and password, or was given none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the TLS handshake failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a network error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the certificate changed since it was trusted (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the certificate is not trusted (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>expired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not yet valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wrong host name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>self-signed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>untrusted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>revoked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not verified</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChunkedDecoder</name>
    <message>
        <source>a chunk size too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a chunk size that is not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a chunk line too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a chunk without its line end</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1
Try &quot;%2 --help&quot;.</source>
        <extracomment>%2 is the program&apos;s name; --help is an option and stays as it is</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program folder &quot;%1&quot; is not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program folder &quot;%1&quot; does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a cam&apos;s name.</source>
        <extracomment>%1 is an option and stays as it is</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes a number of frames a second from 1 to 120, not &quot;%2&quot;.</source>
        <extracomment>%1 is an option and stays as it is; %2 is what was given</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes a time such as 2026-12-07T08:00:00, not &quot;%2&quot;.</source>
        <extracomment>%1 is an option and stays as it is; %2 is what was given</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: watch public webcams, each refreshed on its own interval.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the program&apos;s version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keeps the cam list and the saved pictures in &lt;folder&gt;, which must exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: %1 [options]
%2

Options:
  -h, --help                 Shows this help.
  -v, --version              Shows the program&apos;s version.
  --program-folder &lt;folder&gt;  Keeps the cam list and the saved pictures in &lt;folder&gt;,
                             which must exist.
  --export-timelapse &lt;cam name&gt; &lt;film.avi&gt; [--fps &lt;frames&gt;]
        [--from &lt;time&gt;] [--to &lt;time&gt;]
                             Makes a Motion-JPEG film of the cam&apos;s saved pictures
                             (10 frames a second unless --fps says; times as
                             2026-12-07T08:00:00) without opening a window.
</source>
        <extracomment>%1 is the program&apos;s name, %2 what it does; the options stay as they are</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 and %3 go with %4.</source>
        <extracomment>%1, %2 and %3 are options that go with the option %4; all stay as they are</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs the film&apos;s file after the cam&apos;s name.</source>
        <extracomment>%1 is an option and stays as it is</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContentCoding</name>
    <message>
        <source>the answer&apos;s compression could not be undone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server&apos;s answer is too large once uncompressed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the answer&apos;s compression is broken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the answer is compressed more than twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the answer is compressed as &quot;%1&quot;, which the program cannot undo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ControlsFrame</name>
    <message>
        <source>Controls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Cam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Selected Cam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop All Cams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoSave New Pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>saved to %1 subdirectory under %2</source>
        <extracomment>%1 is a folder&apos;s name, %2 the program&apos;s file</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CredentialKeeping</name>
    <message>
        <source>No keyring answers, so the user name and password of %1 cannot be kept there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The keyring did not keep the user name and password of %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

For This Run Only keeps them until the program ends. In Plain Text keeps them in your settings file, unencrypted: anyone who can read your files can read the password.</source>
        <extracomment>%1 says why the keyring could not keep them</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:: error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user name and password could not be written to the settings file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetailsBlock</name>
    <message>
        <source>Zoom:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show the whole picture in the viewer (Ctrl+0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save image in you /cam/ folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>full screen, auto refreshing view of current cam.  click to close.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save the image where you choose (Ctrl+Shift+S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Refreshed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Changed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Refresh:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetched From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture Age:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit (%1 %)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not known yet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DibSection</name>
    <message>
        <source>Overflow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I don&apos;t know how to put a DIB on the clipboard! Copy as bitmap instead!!!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditCamDialog</name>
    <message>
        <source>Create a unique name for the cam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Cams that are already open take the changes at their next refresh)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This cam %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use %1 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Exchange</name>
    <message>
        <source>the TLS handshake timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server stopped answering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server&apos;s answer is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the answers of all cams at once would hold more than %1 MB: this one waits for a later try</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stream ended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the proxy refused its user name or password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the proxy wants a user name and password: give them in %1 as http://user:password@host:port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the picture was cut short before its last chunk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server sent %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the answers of all cams at once would hold more than %1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than 5 redirects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a redirect loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the cam refused the user name or password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the cam asks for its password over plain HTTP, where it travels unencrypted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportCamsDialog</name>
    <message>
        <source>Export Cam List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ticked cams go into the file:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Readme/Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show at Startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help file is missing: %1 could not be found or read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JpegWriter</name>
    <message>
        <source>Failed to initialise the IJL library: -1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save to JPG %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListExchange</name>
    <message>
        <source>Cam lists (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 cam was added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n cams were added.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 cam was already in the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n cams were already in the list.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 cam was left out because the record is incomplete or holds something a cam cannot have.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n cams were left out because the record is incomplete or holds something a cam cannot have.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Import Cam List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was changed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 cam has a user name and password in the URL. Keep them in the desktop&apos;s keyring instead, and take them out of the URLs?</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n cams have a user name and password in the URL. Keep them in the desktop&apos;s keyring instead, and take them out of the URLs?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Export Cam List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cam list was not exported: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 cam was written to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n cams were written to %1.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Location</name>
    <message>
        <source>a redirect to an address that cannot be right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a redirect from https:// down to http://</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a redirect without an address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a redirect to an address holding control characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a redirect to a %1: address, which is not fetched</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainMenus</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import Cam List...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export Cam List...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add a Cam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Selected Cam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit Selected Cam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start Selected Cam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop A&amp;ll Cams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;Time-lapse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fit / Zoom 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ull Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next Cam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Previous Cam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cycle in Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Every %n s</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;bout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About this software</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Webcams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 by %2</source>
        <extracomment>%1 is the product&apos;s name, %2 the company&apos;s</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create the picture folder %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageBoxPrompter</name>
    <message>
        <source>Trust this certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For This Run Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Plain Text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MultipartReader</name>
    <message>
        <source>a damaged stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stream ended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a part&apos;s headers are too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a picture of the stream is too large</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoticeWindow</name>
    <message>
        <source>Oops!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must first select a cam from the list.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PictureCheck</name>
    <message>
        <source>a damaged JPEG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a JPEG of too many scans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a JPEG without its end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a GIF without its end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a damaged GIF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a damaged PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a PNG without its end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a BMP without its end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a WebP without its end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a picture shorter than announced</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PictureDecode</name>
    <message>
        <source>the picture could not be written to the temporary folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PictureSave</name>
    <message>
        <source>the picture could not be read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramFolder</name>
    <message>
        <source>The program folder %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program folder %1 is not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder for your cams, in your home folder, could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder for your cams, %1, could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProxyRoute</name>
    <message>
        <source>the proxy in %1 is spoken to with %2://, which the program does not speak; only http:// and socks5:// are</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the proxy in %1 has no usable port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the proxy in %1 names no host</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Response</name>
    <message>
        <source>the server sent %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server sent more than 10 interim answers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenSaver</name>
    <message>
        <source>Full-screen view of a webcam</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>Not started again: %1</source>
        <extracomment>%1 lists the cams, each with why it did not start</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Permission Denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 requires read/write access to the system registry and hard drive in order to run properly.  This user account does not have the proper permissions set.  As a result some or all of your settings may not be properly saved.  Please contact your system administrator or change the permission settings for this account.

If you would like to prevent this error message from being displayed again, please press &apos;Ignore&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimelapseCommand</name>
    <message numerus="yes">
        <source>%1 of %n pictures</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TimelapseDialog</name>
    <message>
        <source>Export Time-lapse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All saved pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> frames a second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cam:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no cam in the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looking for the saved pictures...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 saved picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n saved pictures</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>AVI films (*.avi)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Making the time-lapse film...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing the end of the film...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimelapseExport</name>
    <message>
        <source>The frame rate must be from 1 to 120 frames a second.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no saved pictures of %1 in that time range in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no saved pictures of %1 in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a regular file: the film is not written there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>None of the %n pictures of %1 could be read.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The export was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n pictures</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n frames</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The time-lapse film %1 holds %2 of %3x%4 at %5 a second.</source>
        <extracomment>%2 is &quot;1 picture&quot; or &quot;%n pictures&quot;, %3 and %4 the width and height, %5 &quot;1 frame&quot; or &quot;%n frames&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 of another size was scaled to fit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n of another size were scaled to fit.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 damaged picture was left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n damaged pictures were left out.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ViewerPane</name>
    <message>
        <source>Viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Image As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG pictures (*.jpg *.jpeg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 the picture could not be saved as %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 saved as %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
