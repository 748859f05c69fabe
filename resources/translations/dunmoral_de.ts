<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Owned By:</source>
        <translation>Inhaber:</translation>
    </message>
    <message>
        <source>Website:</source>
        <translation>Website:</translation>
    </message>
</context>
<context>
    <name>AddCamDialog</name>
    <message>
        <source>create a unique name</source>
        <translation>einen eindeutigen Namen vergeben</translation>
    </message>
    <message>
        <source>%1 :: Add a Cam</source>
        <translation>%1 :: Kamera hinzufügen</translation>
    </message>
</context>
<context>
    <name>AddressTest</name>
    <message>
        <source>picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>The picture has not changed</source>
        <translation>Das Bild hat sich nicht geändert</translation>
    </message>
    <message>
        <source>This address cannot be fetched</source>
        <translation>Diese Adresse kann nicht abgerufen werden</translation>
    </message>
    <message>
        <source>Time taken: %1 s</source>
        <translation>Dauer: %1 s</translation>
    </message>
    <message>
        <source>Size: %1 bytes</source>
        <translation>Größe: %1 Bytes</translation>
    </message>
    <message>
        <source>A stream that sent no picture</source>
        <translation>Ein Stream, der kein Bild gesendet hat</translation>
    </message>
    <message>
        <source>, %1 x %2</source>
        <translation>, %1 x %2</translation>
    </message>
    <message>
        <source>A %1 of %2 x %3</source>
        <translation>Ein %1 mit %2 x %3 Pixeln</translation>
    </message>
    <message>
        <source>A %1</source>
        <translation>Ein %1</translation>
    </message>
    <message>
        <source>The answer says it is a picture, but it cannot be shown (damaged, cut short or of an unknown kind)</source>
        <translation>Laut Antwort ist es ein Bild, aber es kann nicht angezeigt werden (beschädigt, abgeschnitten oder von unbekannter Art)</translation>
    </message>
    <message>
        <source>, but with %1</source>
        <translation>, aber mit %1</translation>
    </message>
    <message>
        <source>In its panel now: %1</source>
        <translation>Jetzt in ihrem Feld: %1</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>Could not write %1</source>
        <translation>%1 konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Could not open %1: %2</source>
        <translation>%1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 ist keine Datei</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is too large</source>
        <translation>%1 ist zu groß</translation>
    </message>
    <message>
        <source>Could not write in %1: %2</source>
        <translation>In %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Could not replace %1: %2</source>
        <translation>%1 konnte nicht ersetzt werden: %2</translation>
    </message>
</context>
<context>
    <name>AutoSave</name>
    <message>
        <source>%1 a new picture of %2 was not saved: the disk does not keep up</source>
        <translation>%1 ein neues Bild von %2 wurde nicht gespeichert: der Datenträger kommt nicht hinterher</translation>
    </message>
    <message>
        <source>%1 new picture saved as %2</source>
        <translation>%1 neues Bild gespeichert als %2</translation>
    </message>
    <message>
        <source>%1 a new picture of %2 could not be saved as %3: %4</source>
        <translation>%1 ein neues Bild von %2 konnte nicht als %3 gespeichert werden: %4</translation>
    </message>
    <message>
        <source>its pictures cannot be saved: %1</source>
        <translation>ihre Bilder können nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Pictures of %1 are not saved</source>
        <translation>Bilder von %1 werden nicht gespeichert</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the picture could not be decoded</source>
        <translation>das Bild konnte nicht dekodiert werden</translation>
    </message>
</context>
<context>
    <name>AviWriter</name>
    <message>
        <source>a picture of %1 bytes is too large</source>
        <translation>ein Bild von %1 Bytes ist zu groß</translation>
    </message>
    <message>
        <source>the film would be longer than an AVI file can index</source>
        <translation>der Film wäre länger, als eine AVI-Datei verzeichnen kann</translation>
    </message>
    <message>
        <source>there is no picture to write</source>
        <translation>es gibt kein Bild zum Schreiben</translation>
    </message>
</context>
<context>
    <name>CamAddress</name>
    <message>
        <source>the address uses %1://, which is not fetched; only http:// and https:// are</source>
        <translation>die Adresse verwendet %1://, das nicht abgerufen wird; nur http:// und https:// werden abgerufen</translation>
    </message>
    <message>
        <source>the address&apos;s host or port cannot be right</source>
        <translation>Host oder Port der Adresse können nicht stimmen</translation>
    </message>
</context>
<context>
    <name>CamCredentials</name>
    <message>
        <source>The keyring kept the user name and password of %1 (%2): they are removed when it next answers.</source>
        <extracomment>%1 names the cam, %2 says why the keyring refused</extracomment>
        <translation>Der Schlüsselbund hat Benutzername und Passwort von %1 (%2) behalten: sie werden entfernt, sobald er wieder antwortet.</translation>
    </message>
</context>
<context>
    <name>CamDialog</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>enter the exact path to the image (found by right clicking an image in your browser and selecting &quot;properties&quot;</source>
        <translation>den genauen Pfad zum Bild eingeben (zu finden per Rechtsklick auf ein Bild im Browser und Auswahl von „Eigenschaften“)</translation>
    </message>
    <message>
        <source>Refresh:</source>
        <translation>Intervall:</translation>
    </message>
    <message>
        <source>Enter the time in seconds</source>
        <translation>Geben Sie die Zeit in Sekunden ein</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Fetch the picture once from this address and say what came</source>
        <translation>Das Bild einmal von dieser Adresse abrufen und zeigen, was ankam</translation>
    </message>
    <message>
        <source>Type the address of the cam&apos;s picture first.</source>
        <translation>Geben Sie zuerst die Adresse des Kamerabilds ein.</translation>
    </message>
    <message>
        <source>The URL must not contain line breaks, tabs or other control characters.</source>
        <translation>Die URL darf keine Zeilenumbrüche, Tabulatoren oder anderen Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>Testing...</source>
        <translation>Teste...</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>The user name the cam asks for, if it asks for one</source>
        <translation>Der Benutzername, den die Kamera verlangt, falls sie einen verlangt</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Kept in the desktop&apos;s keyring, never in the cam list</source>
        <translation>Wird im Schlüsselbund der Arbeitsumgebung aufbewahrt, nie in der Kameraliste</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Zeigen</translation>
    </message>
    <message>
        <source>The URL holds a user name and password. Keep them in the desktop&apos;s keyring instead, and save the URL without them?</source>
        <translation>Die URL enthält einen Benutzernamen und ein Passwort. Möchten Sie diese stattdessen im Schlüsselbund der Arbeitsumgebung aufbewahren und die URL ohne sie speichern?</translation>
    </message>
    <message>
        <source>The name</source>
        <translation>Der Name</translation>
    </message>
    <message>
        <source>The URL</source>
        <translation>Die URL</translation>
    </message>
    <message>
        <source>The refresh interval</source>
        <translation>Das Aktualisierungsintervall</translation>
    </message>
    <message>
        <source>:: error</source>
        <translation>:: Fehler</translation>
    </message>
    <message>
        <source>you must enter all information</source>
        <translation>Sie müssen alle Angaben machen</translation>
    </message>
    <message>
        <source>%1 must not contain line breaks, tabs or other control characters, nor &quot;[name]&quot;.</source>
        <extracomment>%1 is &quot;The name&quot;, &quot;The URL&quot; or &quot;The refresh interval&quot;</extracomment>
        <translation>%1 darf weder Zeilenumbrüche, Tabulatoren oder andere Steuerzeichen noch „[name]“ enthalten.</translation>
    </message>
    <message>
        <source>The cam list could not be saved: %1</source>
        <translation>Die Kameraliste konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Tell me when it goes dark</source>
        <translation>Melden, wenn sie ausfällt</translation>
    </message>
    <message>
        <source>A desktop notification when the cam sends no picture, or the same picture, for the time set here, and one when it is back</source>
        <translation>Eine Benachrichtigung, wenn die Kamera für die hier eingestellte Zeit kein Bild oder dasselbe Bild sendet, und eine, wenn sie wieder da ist</translation>
    </message>
    <message>
        <source> min without a picture</source>
        <translation> min ohne Bild</translation>
    </message>
    <message>
        <source>Minutes without a picture</source>
        <translation>Minuten ohne Bild</translation>
    </message>
    <message>
        <source> h with the same picture</source>
        <translation> h mit demselben Bild</translation>
    </message>
    <message>
        <source>the same picture: never</source>
        <translation>dasselbe Bild: nie</translation>
    </message>
    <message>
        <source>Hours with the same picture</source>
        <translation>Stunden mit demselben Bild</translation>
    </message>
    <message>
        <source>Receive the video over UDP (RTSP cams on your own network)</source>
        <translation>Das Video über UDP empfangen (RTSP-Kameras im eigenen Netz)</translation>
    </message>
    <message>
        <source>RTSP cams send their video over TCP unless this is ticked; UDP is lighter, but pictures break where packets get lost</source>
        <translation>RTSP-Kameras senden ihr Video über TCP, solange dies nicht angekreuzt ist; UDP ist leichter, aber Bilder zerfallen, wo Pakete verloren gehen</translation>
    </message>
    <message>
        <source>Send the password over plain HTTP, unencrypted</source>
        <translation>Passwort unverschlüsselt über einfaches HTTP senden</translation>
    </message>
    <message>
        <source>The address is not https://: anyone on the way can read a password the cam asks for without Digest</source>
        <translation>Die Adresse ist nicht https://: Jeder auf dem Weg kann ein Passwort lesen, das die Kamera ohne Digest verlangt</translation>
    </message>
</context>
<context>
    <name>CamEngine</name>
    <message>
        <source>%1 was not found in the cam list file</source>
        <translation>%1 wurde in der Datei der Kameraliste nicht gefunden</translation>
    </message>
    <message>
        <source>%1 has an invalid refresh interval: &quot;%2&quot;</source>
        <translation>%1 hat ein ungültiges Aktualisierungsintervall: „%2“</translation>
    </message>
    <message>
        <source>no longer in the cam list</source>
        <translation>nicht mehr in der Kameraliste</translation>
    </message>
    <message>
        <source>its refresh interval &quot;%1&quot; is not a number</source>
        <translation>ihr Aktualisierungsintervall „%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>24 cams run already</source>
        <translation>es laufen bereits 24 Kameras</translation>
    </message>
    <message>
        <source>a stream</source>
        <translation>ein Stream</translation>
    </message>
    <message>
        <source>after a new password or a refresh</source>
        <translation>nach neuem Passwort oder Aktualisierung</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1; its password travels unencrypted</source>
        <translation>%1; ihr Passwort wird unverschlüsselt übertragen</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>Downloading %1 [%2]</source>
        <translation>%1 wird heruntergeladen [%2]</translation>
    </message>
    <message>
        <source>the picture could not be read</source>
        <translation>das Bild konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: %2 (right-click the panel to send it all the same)</source>
        <translation>%1: %2 (Rechtsklick auf das Feld, um es trotzdem zu senden)</translation>
    </message>
</context>
<context>
    <name>CamFetcher</name>
    <message>
        <source>%1 has an invalid refresh interval: &quot;%2&quot;</source>
        <translation>%1 hat ein ungültiges Aktualisierungsintervall: „%2“</translation>
    </message>
    <message>
        <source>no whole answer within the refresh interval</source>
        <translation>keine vollständige Antwort innerhalb des Aktualisierungsintervalls</translation>
    </message>
    <message>
        <source>HTTP %1</source>
        <translation>HTTP %1</translation>
    </message>
    <message>
        <source>not a picture</source>
        <translation>kein Bild</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: sent (%2)</source>
        <translation>%1: gesendet (%2)</translation>
    </message>
    <message>
        <source>%1: not sent</source>
        <translation>%1: nicht gesendet</translation>
    </message>
    <message>
        <source>Trust This Certificate...</source>
        <translation>Diesem Zertifikat vertrauen...</translation>
    </message>
    <message>
        <source>Trust this certificate</source>
        <translation>Diesem Zertifikat vertrauen</translation>
    </message>
    <message>
        <source>The certificate that %1 presented for %2 is not trusted (%3).

Issued to: %4
SHA-256 fingerprint:
%5

Trust exactly this certificate for %2 from now on? A different certificate will be refused again.</source>
        <translation>Dem Zertifikat, das %1 für %2 vorgelegt hat, wird nicht vertraut (%3).

Ausgestellt für: %4
SHA-256-Fingerabdruck:
%5

Möchten Sie genau diesem Zertifikat für %2 ab jetzt vertrauen? Ein anderes Zertifikat wird weiterhin abgelehnt.</translation>
    </message>
    <message>
        <source>The trusted certificate could not be stored in your settings.</source>
        <translation>Das vertrauenswürdige Zertifikat konnte nicht in Ihren Einstellungen gespeichert werden.</translation>
    </message>
    <message>
        <source>Send Password Unencrypted...</source>
        <translation>Passwort unverschlüsselt senden...</translation>
    </message>
    <message>
        <source>Send the password unencrypted</source>
        <translation>Passwort unverschlüsselt senden</translation>
    </message>
    <message>
        <source>%1 asks for its user name and password over plain HTTP. They would travel unencrypted: anyone on the network between could read them.

Send them to %1 anyway from now on?</source>
        <translation>%1 fragt Benutzername und Passwort über einfaches HTTP ab. Sie würden unverschlüsselt übertragen: Jeder im Netzwerk dazwischen könnte sie mitlesen.

Möchten Sie sie ab jetzt trotzdem an %1 senden?</translation>
    </message>
    <message>
        <source>%1: the certificate of %2 is trusted</source>
        <translation>%1: dem Zertifikat von %2 wird vertraut</translation>
    </message>
    <message>
        <source>%1: the password travels unencrypted</source>
        <translation>%1: das Passwort wird unverschlüsselt übertragen</translation>
    </message>
    <message>
        <source>Status: HTTP %1</source>
        <translation>Status: HTTP %1</translation>
    </message>
    <message>
        <source>Status: none (the server sent no status line)</source>
        <translation>Status: keiner (der Server hat keine Statuszeile gesendet)</translation>
    </message>
    <message>
        <source>Redirects followed: %1, to %2</source>
        <translation>Gefolgte Weiterleitungen: %1, nach %2</translation>
    </message>
    <message>
        <source>Redirects followed: none</source>
        <translation>Gefolgte Weiterleitungen: keine</translation>
    </message>
    <message>
        <source>Connection: plain HTTP, not encrypted</source>
        <translation>Verbindung: einfaches HTTP, unverschlüsselt</translation>
    </message>
    <message>
        <source>Connection: TLS, with the certificate you trust for this cam</source>
        <translation>Verbindung: TLS, mit dem Zertifikat, dem Sie für diese Kamera vertrauen</translation>
    </message>
    <message>
        <source>Connection: TLS, certificate verified</source>
        <translation>Verbindung: TLS, Zertifikat geprüft</translation>
    </message>
    <message>
        <source>Proxy: %1</source>
        <translation>Proxy: %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>Content type: %1</source>
        <translation>Inhaltstyp: %1</translation>
    </message>
    <message>
        <source>not sent</source>
        <translation>nicht gesendet</translation>
    </message>
    <message>
        <source>An MJPEG stream: %1 pictures a second</source>
        <translation>Ein MJPEG-Stream: %1 Bilder pro Sekunde</translation>
    </message>
    <message>
        <source>The certificate is not trusted: %1</source>
        <translation>Dem Zertifikat wird nicht vertraut: %1</translation>
    </message>
    <message>
        <source>Issued to: %1</source>
        <translation>Ausgestellt für: %1</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint:
%1</source>
        <translation>SHA-256-Fingerabdruck:
%1</translation>
    </message>
    <message>
        <source>If this is your own camera, start the cam and choose &quot;Trust This Certificate...&quot; on its panel.</source>
        <translation>Wenn dies Ihre eigene Kamera ist, starten Sie die Kamera und wählen Sie in ihrem Feld „Diesem Zertifikat vertrauen...“.</translation>
    </message>
    <message>
        <source>Size: %1 bytes</source>
        <translation>Größe: %1 Bytes</translation>
    </message>
    <message>
        <source>%1 (the cam needs a user name and password: give them in Edit)</source>
        <translation>%1 (die Kamera braucht einen Benutzernamen und ein Passwort: geben Sie sie unter Ändern an)</translation>
    </message>
</context>
<context>
    <name>CamListExchange</name>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 existiert nicht.</translation>
    </message>
    <message>
        <source>%1 is not a cam list.</source>
        <translation>%1 ist keine Kameraliste.</translation>
    </message>
    <message>
        <source>the cam list would grow past %1 MB with the cams of %2.</source>
        <translation>die Kameraliste würde mit den Kameras aus %2 größer als %1 MB.</translation>
    </message>
</context>
<context>
    <name>CamListModel</name>
    <message>
        <source>the cam list could not be read, so it was not changed: %1</source>
        <translation>die Kameraliste konnte nicht gelesen werden und wurde daher nicht geändert: %1</translation>
    </message>
</context>
<context>
    <name>CamListPane</name>
    <message>
        <source>Add</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Add a Cam</source>
        <translation>Kamera hinzufügen</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Entf.</translation>
    </message>
    <message>
        <source>Remove Selected Cam</source>
        <translation>Ausgewählte Kamera entfernen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Edit Selected Cam</source>
        <translation>Ausgewählte Kamera bearbeiten</translation>
    </message>
    <message>
        <source>Webcam Listing</source>
        <translation>Webcam-Liste</translation>
    </message>
    <message>
        <source>Could not read the cam list: %1</source>
        <translation>Die Kameraliste konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The record of %1 could not be found in the cam list file.</source>
        <translation>Der Eintrag von %1 wurde in der Datei der Kameraliste nicht gefunden.</translation>
    </message>
    <message>
        <source>The record of %1 could not be found in the cam list file, so nothing was deleted.</source>
        <translation>Der Eintrag von %1 wurde in der Datei der Kameraliste nicht gefunden, daher wurde nichts gelöscht.</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1?</source>
        <translation>Möchten Sie %1 wirklich löschen?</translation>
    </message>
    <message>
        <source>The cam list could not be saved: %1</source>
        <translation>Die Kameraliste konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>:: error</source>
        <translation>:: Fehler</translation>
    </message>
    <message>
        <source>motion</source>
        <translation>Bewegung</translation>
    </message>
    <message>
        <source>%1; motion</source>
        <translation>%1; Bewegung</translation>
    </message>
</context>
<context>
    <name>CamPanel</name>
    <message>
        <source>Refresh now</source>
        <translation>Jetzt aktualisieren</translation>
    </message>
    <message>
        <source>Stop this cam</source>
        <translation>Diese Kamera stoppen</translation>
    </message>
    <message>
        <source>Cam %1</source>
        <translation>Kamera %1</translation>
    </message>
</context>
<context>
    <name>CamRulesBox</name>
    <message>
        <source>Saving and motion</source>
        <translation>Speichern und Bewegung</translation>
    </message>
    <message>
        <source>every new picture</source>
        <translation>jedes neue Bild</translation>
    </message>
    <message>
        <source>no picture</source>
        <translation>kein Bild</translation>
    </message>
    <message>
        <source>at most one every</source>
        <translation>höchstens eines alle</translation>
    </message>
    <message>
        <source>only pictures with motion</source>
        <translation>nur Bilder mit Bewegung</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Seconds between saved pictures</source>
        <translation>Sekunden zwischen gespeicherten Bildern</translation>
    </message>
    <message>
        <source>Auto-save keeps:</source>
        <translation>Automatisch gespeichert wird:</translation>
    </message>
    <message>
        <source>Watch for motion</source>
        <translation>Auf Bewegung achten</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Empfindlichkeit</translation>
    </message>
    <message>
        <source>Pictures kept before motion</source>
        <translation>Bilder vor der Bewegung behalten</translation>
    </message>
    <message>
        <source>Pictures kept after motion</source>
        <translation>Bilder nach der Bewegung behalten</translation>
    </message>
    <message>
        <source>Pictures kept before, after:</source>
        <translation>Bilder davor, danach behalten:</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>Notify when motion starts, at most every:</source>
        <translation>Melden, wenn Bewegung beginnt, höchstens alle:</translation>
    </message>
    <message>
        <source>Advanced numbers</source>
        <translation>Zahlen für Fortgeschrittene</translation>
    </message>
    <message>
        <source>The numbers behind the sensitivity</source>
        <translation>Die Zahlen hinter der Empfindlichkeit</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Change counted above its noise, times:</source>
        <translation>Änderung zählt über dem Rauschen, mal:</translation>
    </message>
    <message>
        <source>Least change of a cell, of 255:</source>
        <translation>Kleinste Änderung einer Zelle, von 255:</translation>
    </message>
    <message>
        <source>Least share of the picture changed:</source>
        <translation>Kleinster geänderter Anteil des Bildes:</translation>
    </message>
    <message>
        <source>Least group of changed cells:</source>
        <translation>Kleinste Gruppe geänderter Zellen:</translation>
    </message>
    <message>
        <source>Pictures in a row with motion (streams):</source>
        <translation>Bilder mit Bewegung hintereinander (Streams):</translation>
    </message>
    <message>
        <source>Quiet pictures that end an event:</source>
        <translation>Ruhige Bilder, die ein Ereignis beenden:</translation>
    </message>
</context>
<context>
    <name>CamServices</name>
    <message>
        <source>Could not create the picture folder %1</source>
        <translation>Der Bildordner %1 konnte nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>CamSocket</name>
    <message>
        <source>the TLS handshake failed: the server closed the connection</source>
        <translation>der TLS-Handshake ist fehlgeschlagen: der Server hat die Verbindung geschlossen</translation>
    </message>
    <message>
        <source>the host name was not found</source>
        <translation>der Hostname wurde nicht gefunden</translation>
    </message>
    <message>
        <source>the connection was refused</source>
        <translation>die Verbindung wurde abgelehnt</translation>
    </message>
    <message>
        <source>the proxy could not be reached</source>
        <translation>der Proxy ist nicht erreichbar</translation>
    </message>
    <message>
        <source>the proxy refused the user name and password, or was given none</source>
        <translation>der Proxy hat Benutzername und Passwort abgelehnt, oder es wurden keine angegeben</translation>
    </message>
    <message>
        <source>the TLS handshake failed: %1</source>
        <translation>der TLS-Handshake ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>a network error</source>
        <translation>ein Netzwerkfehler</translation>
    </message>
    <message>
        <source>the certificate changed since it was trusted (%1)</source>
        <translation>das Zertifikat hat sich geändert, seit ihm vertraut wurde (%1)</translation>
    </message>
    <message>
        <source>the certificate is not trusted (%1)</source>
        <translation>dem Zertifikat wird nicht vertraut (%1)</translation>
    </message>
    <message>
        <source>expired</source>
        <translation>abgelaufen</translation>
    </message>
    <message>
        <source>not yet valid</source>
        <translation>noch nicht gültig</translation>
    </message>
    <message>
        <source>wrong host name</source>
        <translation>falscher Hostname</translation>
    </message>
    <message>
        <source>self-signed</source>
        <translation>selbst signiert</translation>
    </message>
    <message>
        <source>untrusted</source>
        <translation>nicht vertrauenswürdig</translation>
    </message>
    <message>
        <source>revoked</source>
        <translation>widerrufen</translation>
    </message>
    <message>
        <source>not verified</source>
        <translation>nicht geprüft</translation>
    </message>
    <message>
        <source>the proxy closed the connection instead of opening a tunnel</source>
        <translation>der Proxy hat die Verbindung geschlossen, statt einen Tunnel zu öffnen</translation>
    </message>
    <message>
        <source>the proxy&apos;s answer is too long</source>
        <translation>die Antwort des Proxys ist zu lang</translation>
    </message>
    <message>
        <source>the proxy refused its user name or password</source>
        <translation>der Proxy hat seinen Benutzernamen oder sein Passwort abgelehnt</translation>
    </message>
    <message>
        <source>the proxy did not open a tunnel to the cam (%1)</source>
        <translation>der Proxy hat keinen Tunnel zur Kamera geöffnet (%1)</translation>
    </message>
</context>
<context>
    <name>CamWall</name>
    <message>
        <source>Running cams</source>
        <translation>Laufende Kameras</translation>
    </message>
    <message>
        <source>Start cams from the list: each gets a tile here.</source>
        <translation>Starten Sie Kameras aus der Liste: jede bekommt hier eine Kachel.</translation>
    </message>
</context>
<context>
    <name>ChangeRate</name>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>changes at every refresh, about every %1 or faster</source>
        <translation>ändert sich bei jeder Aktualisierung, etwa alle %1 oder schneller</translation>
    </message>
    <message>
        <source>changes about every %1</source>
        <translation>ändert sich etwa alle %1</translation>
    </message>
</context>
<context>
    <name>ChunkedDecoder</name>
    <message>
        <source>a chunk size too large</source>
        <translation>eine zu große Chunk-Größe</translation>
    </message>
    <message>
        <source>a chunk size that is not a number</source>
        <translation>eine Chunk-Größe, die keine Zahl ist</translation>
    </message>
    <message>
        <source>a chunk line too long</source>
        <translation>eine zu lange Chunk-Zeile</translation>
    </message>
    <message>
        <source>a chunk without its line end</source>
        <translation>ein Chunk ohne sein Zeilenende</translation>
    </message>
    <message>
        <source>a body too large</source>
        <translation>einen zu großen Inhalt</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1
Try &quot;%2 --help&quot;.</source>
        <extracomment>%2 is the program&apos;s name; --help is an option and stays as it is</extracomment>
        <translation>%1
Versuchen Sie &quot;%2 --help&quot;.</translation>
    </message>
    <message>
        <source>The program folder &quot;%1&quot; is not a folder.</source>
        <translation>Der Programmordner &quot;%1&quot; ist kein Ordner.</translation>
    </message>
    <message>
        <source>The program folder &quot;%1&quot; does not exist.</source>
        <translation>Der Programmordner &quot;%1&quot; existiert nicht.</translation>
    </message>
    <message>
        <source>%1 needs a cam&apos;s name.</source>
        <extracomment>%1 is an option and stays as it is</extracomment>
        <translation>%1 braucht den Namen einer Kamera.</translation>
    </message>
    <message>
        <source>%1 takes a number of frames a second from 1 to 120, not &quot;%2&quot;.</source>
        <extracomment>%1 is an option and stays as it is; %2 is what was given</extracomment>
        <translation>%1 erwartet eine Zahl von Bildern pro Sekunde von 1 bis 120, nicht &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1 takes a time such as 2026-12-07T08:00:00, not &quot;%2&quot;.</source>
        <extracomment>%1 is an option and stays as it is; %2 is what was given</extracomment>
        <translation>%1 erwartet eine Zeit wie 2026-12-07T08:00:00, nicht &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1: watch public webcams, each refreshed on its own interval.</source>
        <translation>%1: öffentliche Webcams ansehen, jede in ihrem eigenen Intervall aktualisiert.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <source>Shows the program&apos;s version.</source>
        <translation>Zeigt die Version des Programms.</translation>
    </message>
    <message>
        <source>Keeps the cam list and the saved pictures in &lt;folder&gt;, which must exist.</source>
        <translation>Legt die Kameraliste und die gespeicherten Bilder in &lt;folder&gt; ab, der existieren muss.</translation>
    </message>
    <message>
        <source>%1 needs the film&apos;s file after the cam&apos;s name.</source>
        <extracomment>%1 is an option and stays as it is</extracomment>
        <translation>%1 braucht nach dem Namen der Kamera die Datei des Films.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Unerwartetes Argument: %1</translation>
    </message>
    <message>
        <source>%1 and %2 go with %3.</source>
        <extracomment>%1 and %2 are options that go with the option %3; all stay as they are</extracomment>
        <translation>%1 und %2 gehören zu %3.</translation>
    </message>
    <message>
        <source>Usage: %1 [options]
%2

Options:
  -h, --help                 Shows this help.
  -v, --version              Shows the program&apos;s version.
  --program-folder &lt;folder&gt;  Keeps the cam list and the saved pictures in &lt;folder&gt;,
                             which must exist.
  --export-timelapse &lt;cam name&gt; &lt;film.avi|film.mp4&gt; [--fps &lt;frames&gt;]
        [--from &lt;time&gt;] [--to &lt;time&gt;] [--skip-dark] [--skip-repeats]
        [--only-motion]
                             Makes a film of the cam&apos;s saved pictures (Motion-JPEG
                             AVI, or H.264 when the name ends in .mp4)
                             (10 frames a second unless --fps says; times as
                             2026-12-07T08:00:00) without opening a window;
                             --skip-dark leaves out dark pictures, --skip-repeats
                             those nearly the same as the one before,
                             --only-motion keeps the pictures with motion (by the
                             cam&apos;s motion choices and mask).
</source>
        <extracomment>%1 is the program&apos;s name, %2 what it does; the options stay as they are</extracomment>
        <translation>Aufruf: %1 [Optionen]
%2

Optionen:
  -h, --help                 Zeigt diese Hilfe.
  -v, --version              Zeigt die Version des Programms.
  --program-folder &lt;folder&gt;  Legt die Kameraliste und die gespeicherten Bilder
                             in &lt;folder&gt; ab, der existieren muss.
  --export-timelapse &lt;cam name&gt; &lt;film.avi|film.mp4&gt; [--fps &lt;frames&gt;]
        [--from &lt;time&gt;] [--to &lt;time&gt;] [--skip-dark] [--skip-repeats]
        [--only-motion]
                             Erstellt aus den gespeicherten Bildern der Kamera
                             einen Film (Motion-JPEG-AVI, oder H.264, wenn der
                             Name auf .mp4 endet; 10 Bilder pro Sekunde,
                             sofern --fps nichts anderes angibt; Zeiten wie
                             2026-12-07T08:00:00), ohne ein Fenster zu öffnen;
                             --skip-dark lässt dunkle Bilder aus, --skip-repeats
                             solche, die dem vorigen fast gleichen,
                             --only-motion behält die Bilder mit Bewegung (nach
                             den Bewegungseinstellungen und der Maske der Kamera).
</translation>
    </message>
</context>
<context>
    <name>ContentCoding</name>
    <message>
        <source>the answer&apos;s compression could not be undone</source>
        <translation>die komprimierte Antwort konnte nicht entpackt werden</translation>
    </message>
    <message>
        <source>the server&apos;s answer is too large once uncompressed</source>
        <translation>die Antwort des Servers ist entpackt zu groß</translation>
    </message>
    <message>
        <source>the answer&apos;s compression is broken</source>
        <translation>die Komprimierung der Antwort ist beschädigt</translation>
    </message>
    <message>
        <source>the answer is compressed more than twice</source>
        <translation>die Antwort ist mehr als zweifach komprimiert</translation>
    </message>
    <message>
        <source>the answer is compressed as &quot;%1&quot;, which the program cannot undo</source>
        <translation>die Antwort ist als „%1“ komprimiert, was das Programm nicht entpacken kann</translation>
    </message>
</context>
<context>
    <name>ControlsFrame</name>
    <message>
        <source>Controls</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>Start Cam</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Start Selected Cam</source>
        <translation>Ausgewählte Kamera starten</translation>
    </message>
    <message>
        <source>Stop All</source>
        <translation>Alle aus</translation>
    </message>
    <message>
        <source>Stop All Cams</source>
        <translation>Alle Kameras stoppen</translation>
    </message>
    <message>
        <source>AutoSave New Pictures</source>
        <translation>Neue Bilder speichern</translation>
    </message>
    <message>
        <source>saved to %1 subdirectory under %2</source>
        <extracomment>%1 is a folder&apos;s name, %2 the folder it is in</extracomment>
        <translation>gespeichert im Unterordner %1 in %2</translation>
    </message>
</context>
<context>
    <name>CredentialKeeping</name>
    <message>
        <source>Keyring</source>
        <translation>Schlüsselbund</translation>
    </message>
    <message>
        <source>:: error</source>
        <translation>:: Fehler</translation>
    </message>
    <message>
        <source>The user name and password could not be written to the settings file.</source>
        <translation>Benutzername und Passwort konnten nicht in die Einstellungsdatei geschrieben werden.</translation>
    </message>
    <message>
        <source>No keyring answered: keep the password for this run only, or in the settings file in plain text?</source>
        <translation>Kein Schlüsselbund hat geantwortet: Das Passwort nur für diesen Lauf behalten oder als Klartext in der Einstellungsdatei?</translation>
    </message>
    <message>
        <source>The keyring did not keep the user name and password of %1: %2

For This Run Only keeps them until the program ends. In Plain Text keeps them in your settings file, unencrypted: anyone who can read your files can read the password.</source>
        <translation>Der Schlüsselbund hat Benutzername und Passwort von %1 nicht behalten: %2

Nur für diese Sitzung behält sie, bis das Programm endet. Im Klartext behält sie unverschlüsselt in Ihrer Einstellungsdatei: Wer Ihre Dateien lesen kann, kann das Passwort lesen.</translation>
    </message>
    <message>
        <source>%1 was saved without its user name and password: give them again in Edit once a keyring answers.</source>
        <translation>%1 wurde ohne Benutzername und Passwort gespeichert: Geben Sie sie erneut unter Bearbeiten ein, sobald ein Schlüsselbund antwortet.</translation>
    </message>
</context>
<context>
    <name>DailyFilmMaker</name>
    <message>
        <source>%1 the daily film of %2 for %3 was made: %4</source>
        <translation>%1 der Tagesfilm von %2 für den %3 wurde erstellt: %4</translation>
    </message>
    <message>
        <source>%1 no daily film of %2 for %3: %4</source>
        <translation>%1 kein Tagesfilm von %2 für den %3: %4</translation>
    </message>
    <message>
        <source>%1 the daily film of %2 for %3 could not be written, tried again in an hour: %4</source>
        <translation>%1 der Tagesfilm von %2 für den %3 konnte nicht geschrieben werden, neuer Versuch in einer Stunde: %4</translation>
    </message>
</context>
<context>
    <name>DailyFilmsDialog</name>
    <message>
        <source>Daily Films</source>
        <translation>Tagesfilme</translation>
    </message>
    <message>
        <source>Each day&apos;s pictures of a ticked cam become a film the next day at the time set, also for days the program was not running.</source>
        <translation>Die Bilder jedes Tages einer angekreuzten Kamera werden am nächsten Tag zur eingestellten Zeit zu einem Film, auch für Tage, an denen das Programm nicht lief.</translation>
    </message>
    <message>
        <source>Daily films of each cam</source>
        <translation>Tagesfilme jeder Kamera</translation>
    </message>
    <message>
        <source>Cam</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>Made at</source>
        <translation>Erstellt um</translation>
    </message>
    <message>
        <source>From hour</source>
        <translation>Ab Stunde</translation>
    </message>
    <message>
        <source>To hour</source>
        <translation>Bis Stunde</translation>
    </message>
    <message>
        <source>Skip dark</source>
        <translation>Ohne dunkle</translation>
    </message>
    <message>
        <source>Skip repeats</source>
        <translation>Ohne Wiederholungen</translation>
    </message>
    <message>
        <source>Daily film of %1</source>
        <translation>Tagesfilm von %1</translation>
    </message>
    <message>
        <source>Skip dark pictures of %1</source>
        <translation>Dunkle Bilder von %1 auslassen</translation>
    </message>
    <message>
        <source>Skip repeated pictures of %1</source>
        <translation>Wiederholte Bilder von %1 auslassen</translation>
    </message>
    <message>
        <source>Time the film of %1 is made</source>
        <translation>Uhrzeit, zu der der Film von %1 erstellt wird</translation>
    </message>
    <message>
        <source>First hour in the film of %1</source>
        <translation>Erste Stunde im Film von %1</translation>
    </message>
    <message>
        <source>Hour the film of %1 ends</source>
        <translation>Stunde, mit der der Film von %1 endet</translation>
    </message>
    <message>
        <source>Films go to:</source>
        <translation>Filme kommen nach:</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Wählen...</translation>
    </message>
    <message>
        <source>Choose the films&apos; folder</source>
        <translation>Den Ordner der Filme wählen</translation>
    </message>
    <message>
        <source>Films go to</source>
        <translation>Filme kommen nach</translation>
    </message>
    <message>
        <source>Only motion</source>
        <translation>Nur Bewegung</translation>
    </message>
    <message>
        <source>Only the pictures of %1 with motion</source>
        <translation>Nur die Bilder von %1 mit Bewegung</translation>
    </message>
    <message>
        <source>Film type</source>
        <translation>Filmtyp</translation>
    </message>
    <message>
        <source>AVI (Motion-JPEG)</source>
        <translation>AVI (Motion-JPEG)</translation>
    </message>
    <message>
        <source>MP4 (H.264)</source>
        <translation>MP4 (H.264)</translation>
    </message>
    <message>
        <source>Film type of %1</source>
        <translation>Filmtyp von %1</translation>
    </message>
</context>
<context>
    <name>DarkCamWatch</name>
    <message>
        <source>%1 has gone dark</source>
        <translation>%1 ist ausgefallen</translation>
    </message>
    <message>
        <source>No picture for %1 min.</source>
        <translation>Seit %1 min kein Bild.</translation>
    </message>
    <message>
        <source>%1 shows the same picture</source>
        <translation>%1 zeigt dasselbe Bild</translation>
    </message>
    <message>
        <source>The same picture for %1 h.</source>
        <translation>Seit %1 h dasselbe Bild.</translation>
    </message>
    <message>
        <source>%1 is back</source>
        <translation>%1 ist wieder da</translation>
    </message>
    <message>
        <source>New pictures come again.</source>
        <translation>Es kommen wieder neue Bilder.</translation>
    </message>
    <message>
        <source>no picture for %1 min</source>
        <translation>seit %1 min kein Bild</translation>
    </message>
    <message>
        <source>the same picture for %1 h</source>
        <translation>seit %1 h dasselbe Bild</translation>
    </message>
</context>
<context>
    <name>DetailsBlock</name>
    <message>
        <source>Zoom:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Passend</translation>
    </message>
    <message>
        <source>show the whole picture in the viewer (Ctrl+0)</source>
        <translation>das ganze Bild im Betrachter zeigen (Strg+0)</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>save image in you /cam/ folder</source>
        <translation>das Bild in Ihrem Ordner /cam/ speichern</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>full screen, auto refreshing view of current cam.  click to close.</source>
        <translation>Vollbildansicht der aktuellen Kamera, die sich selbst aktualisiert.  Zum Schließen klicken.</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>save the image where you choose (Ctrl+Shift+S)</source>
        <translation>das Bild an einem Ort Ihrer Wahl speichern (Strg+Umschalt+S)</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Last Refreshed:</source>
        <translation>Aktualisiert:</translation>
    </message>
    <message>
        <source>Last Changed:</source>
        <translation>Geändert:</translation>
    </message>
    <message>
        <source>Current Time:</source>
        <translation>Uhrzeit:</translation>
    </message>
    <message>
        <source>Refresh Rate:</source>
        <translation>Intervall:</translation>
    </message>
    <message>
        <source>Next Refresh:</source>
        <translation>Nächster Abruf:</translation>
    </message>
    <message>
        <source>Fetched From:</source>
        <translation>Abgerufen von:</translation>
    </message>
    <message>
        <source>Picture Age:</source>
        <translation>Bildalter:</translation>
    </message>
    <message>
        <source>Update Rate:</source>
        <translation>Bildwechsel:</translation>
    </message>
    <message>
        <source>Fit (%1 %)</source>
        <translation>Passend (%1 %)</translation>
    </message>
    <message>
        <source>Zoom %1</source>
        <translation>Zoom %1</translation>
    </message>
    <message>
        <source>not known yet</source>
        <translation>noch unbekannt</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Motion:</source>
        <translation>Bewegung:</translation>
    </message>
    <message>
        <source>not watched</source>
        <translation>nicht beobachtet</translation>
    </message>
    <message>
        <source>Motion Mask</source>
        <translation>Bewegungsmaske</translation>
    </message>
    <message>
        <source>Drag over the picture the parts motion should ignore: a road, a tree, the time overlay</source>
        <translation>Über die Teile des Bildes ziehen, die die Bewegungserkennung übergehen soll: eine Straße, einen Baum, die eingeblendete Uhrzeit</translation>
    </message>
    <message>
        <source>Zoom (%1 %)</source>
        <extracomment>a zoom between the slider&apos;s factors, in percent of the picture&apos;s own size</extracomment>
        <translation>Zoom (%1 %)</translation>
    </message>
</context>
<context>
    <name>DibSection</name>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation>Index außerhalb des gültigen Bereichs</translation>
    </message>
    <message>
        <source>I don&apos;t know how to put a DIB on the clipboard! Copy as bitmap instead!!!</source>
        <translation>Ich weiß nicht, wie man ein DIB in die Zwischenablage legt! Kopieren Sie es stattdessen als Bitmap!!!</translation>
    </message>
</context>
<context>
    <name>EditCamDialog</name>
    <message>
        <source>Create a unique name for the cam</source>
        <translation>Vergeben Sie einen eindeutigen Namen für die Kamera</translation>
    </message>
    <message>
        <source>(Cams that are already open take the changes at their next refresh)</source>
        <translation>(Laufende Kameras übernehmen Änderungen bei der nächsten Aktualisierung)</translation>
    </message>
    <message>
        <source>This cam %1.</source>
        <translation>Diese Kamera %1.</translation>
    </message>
    <message>
        <source>Use %1 s</source>
        <translation>%1 s verwenden</translation>
    </message>
</context>
<context>
    <name>Exchange</name>
    <message>
        <source>the TLS handshake timed out</source>
        <translation>Zeitüberschreitung beim TLS-Handshake</translation>
    </message>
    <message>
        <source>the server stopped answering</source>
        <translation>der Server antwortet nicht mehr</translation>
    </message>
    <message>
        <source>the server&apos;s answer is too large</source>
        <translation>die Antwort des Servers ist zu groß</translation>
    </message>
    <message>
        <source>the answers of all cams at once would hold more than %1 MB: this one waits for a later try</source>
        <translation>die Antworten aller Kameras zusammen würden mehr als %1 MB belegen: diese wartet auf einen späteren Versuch</translation>
    </message>
    <message>
        <source>the stream ended</source>
        <translation>der Stream wurde beendet</translation>
    </message>
    <message>
        <source>the proxy wants a user name and password: give them in %1 as http://user:password@host:port</source>
        <translation>der Proxy verlangt Benutzername und Passwort: geben Sie sie in %1 als http://benutzer:passwort@host:port an</translation>
    </message>
    <message>
        <source>the picture was cut short before its last chunk</source>
        <translation>das Bild brach vor seinem letzten Chunk ab</translation>
    </message>
    <message>
        <source>the server sent %1</source>
        <translation>der Server hat %1 gesendet</translation>
    </message>
    <message>
        <source>the answers of all cams at once would hold more than %1 MB</source>
        <translation>die Antworten aller Kameras zusammen würden mehr als %1 MB belegen</translation>
    </message>
    <message>
        <source>more than 5 redirects</source>
        <translation>mehr als 5 Weiterleitungen</translation>
    </message>
    <message>
        <source>a redirect loop</source>
        <translation>eine Weiterleitungsschleife</translation>
    </message>
    <message>
        <source>the cam refused the user name or password</source>
        <translation>die Kamera hat den Benutzernamen oder das Passwort abgelehnt</translation>
    </message>
    <message>
        <source>the cam asks for its password over plain HTTP, where it travels unencrypted</source>
        <translation>die Kamera fragt ihr Passwort über einfaches HTTP ab, wo es unverschlüsselt übertragen wird</translation>
    </message>
    <message>
        <source>the proxy %1 refused its user name or password; it is asked again when you refresh a cam</source>
        <translation>der Proxy %1 hat seinen Benutzernamen oder sein Passwort abgelehnt; er wird erst wieder gefragt, wenn Sie eine Kamera aktualisieren</translation>
    </message>
</context>
<context>
    <name>ExportCamsDialog</name>
    <message>
        <source>Export Cam List</source>
        <translation>Kameraliste exportieren</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportieren...</translation>
    </message>
    <message>
        <source>Tick None</source>
        <translation>Alle abwählen</translation>
    </message>
    <message>
        <source>The ticked cams go into the file:</source>
        <translation>Die angehakten Kameras kommen in die Datei:</translation>
    </message>
</context>
<context>
    <name>Freshness</name>
    <message>
        <source>not running</source>
        <translation>läuft nicht</translation>
    </message>
    <message>
        <source>fetching</source>
        <translation>wird abgerufen</translation>
    </message>
    <message>
        <source>new picture</source>
        <translation>neues Bild</translation>
    </message>
    <message>
        <source>unchanged</source>
        <translation>unverändert</translation>
    </message>
    <message>
        <source>stale: no new picture for a long time</source>
        <translation>veraltet: seit Langem kein neues Bild</translation>
    </message>
    <message>
        <source>error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>offline: %1</source>
        <translation>nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>new picture, with motion</source>
        <translation>neues Bild, mit Bewegung</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 Tage</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>offline</translation>
    </message>
    <message>
        <source>offline for %1</source>
        <translation>seit %1 offline</translation>
    </message>
    <message>
        <source>%1 old</source>
        <extracomment>how old a picture is: &quot;12 s old&quot;, &quot;3 min old&quot;</extracomment>
        <translation>%1 alt</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Readme/Help</source>
        <translation>Liesmich/Hilfe</translation>
    </message>
    <message>
        <source>Show at Startup</source>
        <translation>Beim Start zeigen</translation>
    </message>
    <message>
        <source>The help file is missing: %1 could not be found or read.</source>
        <translation>Die Hilfedatei fehlt: %1 konnte nicht gefunden oder gelesen werden.</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Hilfetext</translation>
    </message>
    <message>
        <source>Scroll the help</source>
        <translation>Die Hilfe rollen</translation>
    </message>
    <message>
        <source>Scroll the help sideways</source>
        <translation>Die Hilfe seitwärts rollen</translation>
    </message>
</context>
<context>
    <name>HistoryStrip</name>
    <message>
        <source>Day of the saved pictures</source>
        <translation>Tag der gespeicherten Bilder</translation>
    </message>
    <message>
        <source>Saved pictures</source>
        <translation>Gespeicherte Bilder</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Pictures a second</source>
        <translation>Bilder pro Sekunde</translation>
    </message>
    <message numerus="yes">
        <source>%n a second</source>
        <translation>
            <numerusform>%n pro Sekunde</numerusform>
            <numerusform>%n pro Sekunde</numerusform>
        </translation>
    </message>
    <message>
        <source>Export Range...</source>
        <translation>Bereich exportieren...</translation>
    </message>
    <message>
        <source>A time-lapse film of the day shown</source>
        <translation>Ein Zeitrafferfilm des gezeigten Tages</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Back to the running picture</source>
        <translation>Zurück zum laufenden Bild</translation>
    </message>
    <message>
        <source>%1: the picture could not be read</source>
        <translation>%1: Das Bild konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>No saved pictures</source>
        <translation>Keine gespeicherten Bilder</translation>
    </message>
    <message>
        <source>%1 (%2 of %3)%4</source>
        <extracomment>the picture&apos;s time, its number among the day&apos;s pictures, their count</extracomment>
        <translation>%1 (%2 von %3)%4</translation>
    </message>
    <message>
        <source>, live shown</source>
        <translation>, live gezeigt</translation>
    </message>
    <message>
        <source>Hours of the day and motion</source>
        <translation>Stunden des Tages und Bewegung</translation>
    </message>
    <message>
        <source>Previous motion event</source>
        <translation>Vorige Bewegung</translation>
    </message>
    <message>
        <source>Previous motion event (Ctrl+Left)</source>
        <translation>Vorige Bewegung (Strg+Links)</translation>
    </message>
    <message>
        <source>Next motion event</source>
        <translation>Nächste Bewegung</translation>
    </message>
    <message>
        <source>Next motion event (Ctrl+Right)</source>
        <translation>Nächste Bewegung (Strg+Rechts)</translation>
    </message>
</context>
<context>
    <name>JpegWriter</name>
    <message>
        <source>Failed to initialise the IJL library: -1</source>
        <translation>Die IJL-Bibliothek konnte nicht initialisiert werden: -1</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Fehler beim Zugriff auf Pfad/Datei</translation>
    </message>
    <message>
        <source>Failed to save to JPG %1</source>
        <translation>Speichern als JPG %1 fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>KeepPicturesDialog</name>
    <message>
        <source>Keep Pictures</source>
        <translation>Bilder behalten</translation>
    </message>
    <message>
        <source>Saved pictures older than the days set, or beyond the size set, are removed, the oldest first; never a picture younger than an hour, and never a file the program did not save. 0 keeps them all.</source>
        <translation>Gespeicherte Bilder, die älter als die eingestellten Tage sind oder über die eingestellte Größe hinausgehen, werden entfernt, die ältesten zuerst; nie ein Bild, das jünger als eine Stunde ist, und nie eine Datei, die das Programm nicht gespeichert hat. 0 behält alle.</translation>
    </message>
    <message>
        <source>What is kept of each cam&apos;s pictures</source>
        <translation>Was von den Bildern jeder Kamera behalten wird</translation>
    </message>
    <message>
        <source>Cam</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Keep days</source>
        <translation>Tage behalten</translation>
    </message>
    <message>
        <source>Keep GB</source>
        <translation>GB behalten</translation>
    </message>
    <message>
        <source>All cams together</source>
        <translation>Alle Kameras zusammen</translation>
    </message>
    <message>
        <source>counting...</source>
        <translation>wird gezählt...</translation>
    </message>
    <message>
        <source>all</source>
        <translation>alle</translation>
    </message>
    <message>
        <source>Days kept of %1</source>
        <translation>Behaltene Tage von %1</translation>
    </message>
    <message>
        <source>any</source>
        <translation>beliebig</translation>
    </message>
    <message>
        <source>Gigabytes kept of %1</source>
        <translation>Behaltene Gigabyte von %1</translation>
    </message>
</context>
<context>
    <name>ListExchange</name>
    <message>
        <source>Cam lists (*.txt);;All files (*)</source>
        <translation>Kameralisten (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>1 cam was added.</source>
        <translation>1 Kamera wurde hinzugefügt.</translation>
    </message>
    <message numerus="yes">
        <source>%n cams were added.</source>
        <translation>
            <numerusform>%n Kamera wurde hinzugefügt.</numerusform>
            <numerusform>%n Kameras wurden hinzugefügt.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 cam was already in the list.</source>
        <translation>1 Kamera war bereits in der Liste.</translation>
    </message>
    <message numerus="yes">
        <source>%n cams were already in the list.</source>
        <translation>
            <numerusform>%n Kamera war bereits in der Liste.</numerusform>
            <numerusform>%n Kameras waren bereits in der Liste.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 cam was left out because the record is incomplete or holds something a cam cannot have.</source>
        <translation>1 Kamera wurde ausgelassen, weil ihr Eintrag unvollständig ist oder etwas enthält, das eine Kamera nicht haben kann.</translation>
    </message>
    <message numerus="yes">
        <source>%n cams were left out because the record is incomplete or holds something a cam cannot have.</source>
        <translation>
            <numerusform>%n Kamera wurde ausgelassen, weil ihr Eintrag unvollständig ist oder etwas enthält, das eine Kamera nicht haben kann.</numerusform>
            <numerusform>%n Kameras wurden ausgelassen, weil ihr Eintrag unvollständig ist oder etwas enthält, das eine Kamera nicht haben kann.</numerusform>
        </translation>
    </message>
    <message>
        <source>Import Cam List</source>
        <translation>Kameraliste importieren</translation>
    </message>
    <message>
        <source>Nothing was changed: %1</source>
        <translation>Es wurde nichts geändert: %1</translation>
    </message>
    <message>
        <source>1 cam has a user name and password in the URL. Keep them in the desktop&apos;s keyring instead, and take them out of the URLs?</source>
        <translation>1 Kamera hat Benutzername und Passwort in der URL. Möchten Sie diese stattdessen im Schlüsselbund der Arbeitsumgebung aufbewahren und aus der URL entfernen?</translation>
    </message>
    <message numerus="yes">
        <source>%n cams have a user name and password in the URL. Keep them in the desktop&apos;s keyring instead, and take them out of the URLs?</source>
        <translation>
            <numerusform>%n Kamera hat Benutzername und Passwort in der URL. Möchten Sie diese stattdessen im Schlüsselbund der Arbeitsumgebung aufbewahren und aus der URL entfernen?</numerusform>
            <numerusform>%n Kameras haben Benutzername und Passwort in der URL. Möchten Sie diese stattdessen im Schlüsselbund der Arbeitsumgebung aufbewahren und aus den URLs entfernen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Export Cam List</source>
        <translation>Kameraliste exportieren</translation>
    </message>
    <message>
        <source>The cam list was not exported: %1</source>
        <translation>Die Kameraliste wurde nicht exportiert: %1</translation>
    </message>
    <message>
        <source>1 cam was written to %1.</source>
        <translation>1 Kamera wurde in %1 geschrieben.</translation>
    </message>
    <message numerus="yes">
        <source>%n cams were written to %1.</source>
        <translation>
            <numerusform>%n Kamera wurde in %1 geschrieben.</numerusform>
            <numerusform>%n Kameras wurden in %1 geschrieben.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Location</name>
    <message>
        <source>a redirect to an address that cannot be right</source>
        <translation>eine Weiterleitung an eine Adresse, die nicht stimmen kann</translation>
    </message>
    <message>
        <source>a redirect from https:// down to http://</source>
        <translation>eine Weiterleitung von https:// zurück auf http://</translation>
    </message>
    <message>
        <source>a redirect without an address</source>
        <translation>eine Weiterleitung ohne Adresse</translation>
    </message>
    <message>
        <source>a redirect to an address holding control characters</source>
        <translation>eine Weiterleitung an eine Adresse mit Steuerzeichen</translation>
    </message>
    <message>
        <source>a redirect to a %1: address, which is not fetched</source>
        <translation>eine Weiterleitung an eine %1:-Adresse, die nicht abgerufen wird</translation>
    </message>
</context>
<context>
    <name>MainMenus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Import Cam List...</source>
        <translation>Kameraliste &amp;importieren...</translation>
    </message>
    <message>
        <source>&amp;Export Cam List...</source>
        <translation>Kameraliste &amp;exportieren...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Cams</source>
        <translation>&amp;Kameras</translation>
    </message>
    <message>
        <source>&amp;Add a Cam</source>
        <translation>Kamera &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete Selected Cam</source>
        <translation>Ausgewählte Kamera &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Edit Selected Cam</source>
        <translation>Ausgewählte Kamera &amp;bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Start Selected Cam</source>
        <translation>Ausgewählte Kamera &amp;starten</translation>
    </message>
    <message>
        <source>Stop A&amp;ll Cams</source>
        <translation>&amp;Alle Kameras stoppen</translation>
    </message>
    <message>
        <source>Export &amp;Time-lapse...</source>
        <translation>&amp;Zeitraffer exportieren...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Fit / Zoom 1</source>
        <translation>&amp;Einpassen / Zoom 1</translation>
    </message>
    <message>
        <source>F&amp;ull Screen</source>
        <translation>&amp;Vollbild</translation>
    </message>
    <message>
        <source>&amp;Next Cam</source>
        <translation>&amp;Nächste Kamera</translation>
    </message>
    <message>
        <source>&amp;Previous Cam</source>
        <translation>Vo&amp;rherige Kamera</translation>
    </message>
    <message>
        <source>&amp;Cycle in Full Screen</source>
        <translation>Im Vollbild &amp;durchschalten</translation>
    </message>
    <message>
        <source>&amp;Off</source>
        <translation>&amp;Aus</translation>
    </message>
    <message numerus="yes">
        <source>Every %n s</source>
        <translation>
            <numerusform>Alle %n s</numerusform>
            <numerusform>Alle %n s</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;View Help</source>
        <translation>Hilfe &amp;anzeigen</translation>
    </message>
    <message>
        <source>A&amp;bout</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;About this software</source>
        <translation>&amp;Über dieses Programm</translation>
    </message>
    <message>
        <source>&amp;Keep Pictures...</source>
        <translation>Bilder be&amp;halten...</translation>
    </message>
    <message>
        <source>Daily &amp;Films...</source>
        <translation>&amp;Tagesfilme...</translation>
    </message>
    <message>
        <source>Start &amp;All</source>
        <translation>Alle sta&amp;rten</translation>
    </message>
    <message>
        <source>&amp;Retry All</source>
        <translation>Alle erneut &amp;versuchen</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Webcams</source>
        <translation>Webcams</translation>
    </message>
    <message>
        <source>%1 by %2</source>
        <extracomment>%1 is the product&apos;s name, %2 the company&apos;s</extracomment>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>No running cam is failing.</source>
        <translation>Keine laufende Kamera schlägt fehl.</translation>
    </message>
    <message numerus="yes">
        <source>%n cam(s) asked again.</source>
        <translation>
            <numerusform>%n Kamera erneut angefragt.</numerusform>
            <numerusform>%n Kameras erneut angefragt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MaskEditor</name>
    <message>
        <source>Motion mask</source>
        <translation>Bewegungsmaske</translation>
    </message>
    <message>
        <source>Drag over the picture to ignore a part of it; drag from an ignored part to watch it again</source>
        <translation>Über das Bild ziehen, um einen Teil zu übergehen; von einem übergangenen Teil aus ziehen, um ihn wieder zu beobachten</translation>
    </message>
</context>
<context>
    <name>MessageBoxPrompter</name>
    <message>
        <source>Trust this certificate</source>
        <translation>Diesem Zertifikat vertrauen</translation>
    </message>
    <message>
        <source>For This Run Only</source>
        <translation>Nur für diese Sitzung</translation>
    </message>
    <message>
        <source>In Plain Text</source>
        <translation>Im Klartext</translation>
    </message>
</context>
<context>
    <name>Motion</name>
    <message>
        <source>motion: learning the scene</source>
        <translation>Bewegung: die Szene wird gelernt</translation>
    </message>
    <message>
        <source>motion %1 % (starts at %2 %), under way</source>
        <translation>Bewegung %1 % (ab %2 %), im Gange</translation>
    </message>
    <message>
        <source>motion %1 % (starts at %2 %)</source>
        <translation>Bewegung %1 % (ab %2 %)</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene Werte</translation>
    </message>
</context>
<context>
    <name>MotionWatch</name>
    <message>
        <source>Motion at %1</source>
        <translation>Bewegung bei %1</translation>
    </message>
    <message>
        <source>Something moves in the picture of %1.</source>
        <translation>Im Bild von %1 bewegt sich etwas.</translation>
    </message>
    <message>
        <source>motion</source>
        <translation>Bewegung</translation>
    </message>
</context>
<context>
    <name>MultipartReader</name>
    <message>
        <source>a damaged stream</source>
        <translation>ein beschädigter Stream</translation>
    </message>
    <message>
        <source>the stream ended</source>
        <translation>der Stream wurde beendet</translation>
    </message>
    <message>
        <source>a part&apos;s headers are too long</source>
        <translation>die Header eines Teils sind zu lang</translation>
    </message>
    <message>
        <source>a picture of the stream is too large</source>
        <translation>ein Bild des Streams ist zu groß</translation>
    </message>
</context>
<context>
    <name>NoticeWindow</name>
    <message>
        <source>Oops!</source>
        <translation>Hoppla!</translation>
    </message>
    <message>
        <source>You must first select a cam from the list.</source>
        <translation>Sie müssen zuerst eine Kamera aus der Liste auswählen.</translation>
    </message>
</context>
<context>
    <name>PanelArea</name>
    <message>
        <source>Scroll the panels</source>
        <translation>Die Kamerafelder rollen</translation>
    </message>
    <message>
        <source>:: error</source>
        <translation>:: Fehler</translation>
    </message>
</context>
<context>
    <name>PictureCheck</name>
    <message>
        <source>a damaged JPEG</source>
        <translation>ein beschädigtes JPEG</translation>
    </message>
    <message>
        <source>a JPEG of too many scans</source>
        <translation>ein JPEG mit zu vielen Scans</translation>
    </message>
    <message>
        <source>a JPEG without its end</source>
        <translation>ein JPEG, dem das Ende fehlt</translation>
    </message>
    <message>
        <source>a GIF without its end</source>
        <translation>ein GIF, dem das Ende fehlt</translation>
    </message>
    <message>
        <source>a damaged GIF</source>
        <translation>ein beschädigtes GIF</translation>
    </message>
    <message>
        <source>a damaged PNG</source>
        <translation>ein beschädigtes PNG</translation>
    </message>
    <message>
        <source>a PNG without its end</source>
        <translation>ein PNG, dem das Ende fehlt</translation>
    </message>
    <message>
        <source>a BMP without its end</source>
        <translation>ein BMP, dem das Ende fehlt</translation>
    </message>
    <message>
        <source>a WebP without its end</source>
        <translation>ein WebP, dem das Ende fehlt</translation>
    </message>
    <message>
        <source>a picture shorter than announced</source>
        <translation>ein Bild, kürzer als angekündigt</translation>
    </message>
    <message>
        <source>a picture too costly to decode (%1 x %2, %3 scans)</source>
        <extracomment>%1 x %2 is the picture&apos;s size in pixels, %3 the count of its scans</extracomment>
        <translation>ein zu aufwendig zu dekodierendes Bild (%1 x %2, %3 Scans)</translation>
    </message>
    <message>
        <source>a picture too large to show</source>
        <translation>ein zu großes Bild zum Anzeigen</translation>
    </message>
</context>
<context>
    <name>PictureDecode</name>
    <message>
        <source>the picture could not be read</source>
        <translation>das Bild konnte nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>PictureKeeper</name>
    <message>
        <source>%1 an old picture was removed to keep within the rules (%2 MB)</source>
        <translation>%1 ein altes Bild wurde nach den Regeln entfernt (%2 MB)</translation>
    </message>
    <message numerus="yes">
        <source>%1 %n old pictures were removed to keep within the rules (%2 MB)</source>
        <translation>
            <numerusform>%1 %n altes Bild wurde nach den Regeln entfernt (%2 MB)</numerusform>
            <numerusform>%1 %n alte Bilder wurden nach den Regeln entfernt (%2 MB)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 old pictures that the rules let go could not be removed: %2</source>
        <translation>%1 alte Bilder, die die Regeln freigeben, konnten nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>%1 the clock is more than a day past the newest saved picture: no picture is removed for its age until they agree</source>
        <translation>%1 die Uhr geht mehr als einen Tag nach dem neuesten gespeicherten Bild: kein Bild wird wegen seines Alters entfernt, bis beide wieder zusammenpassen</translation>
    </message>
</context>
<context>
    <name>PictureSave</name>
    <message>
        <source>the picture could not be read</source>
        <translation>das Bild konnte nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>PictureSource</name>
    <message>
        <source>The server could not be reached: %1</source>
        <translation>Der Server ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>The certificate is not trusted: %1</source>
        <translation>Dem Zertifikat wird nicht vertraut: %1</translation>
    </message>
    <message>
        <source>No whole answer came in time: %1</source>
        <translation>Keine vollständige Antwort in der Zeit erhalten: %1</translation>
    </message>
    <message>
        <source>The answer is not a picture (%1)</source>
        <translation>Die Antwort ist kein Bild (%1)</translation>
    </message>
    <message>
        <source>The answer could not be used: %1</source>
        <translation>Die Antwort ist nicht verwendbar: %1</translation>
    </message>
    <message>
        <source>The cam refused the user name or password</source>
        <translation>Die Kamera hat den Benutzernamen oder das Passwort abgelehnt</translation>
    </message>
    <message>
        <source>The cam asks for its password over plain HTTP, where it travels unencrypted; start the cam to agree to that for it</source>
        <translation>Die Kamera fragt ihr Passwort über einfaches HTTP ab, wo es unverschlüsselt übertragen wird; starten Sie die Kamera, um dem für sie zuzustimmen</translation>
    </message>
    <message>
        <source>The stream ended before its first picture: %1</source>
        <translation>Der Stream endete vor seinem ersten Bild: %1</translation>
    </message>
    <message>
        <source>This address cannot be fetched</source>
        <translation>Diese Adresse kann nicht abgerufen werden</translation>
    </message>
    <message>
        <source>The proxy refused its user name or password</source>
        <translation>Der Proxy hat seinen Benutzernamen oder sein Passwort abgelehnt</translation>
    </message>
</context>
<context>
    <name>ProgramFolder</name>
    <message>
        <source>The program folder %1 does not exist.</source>
        <translation>Der Programmordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The program folder %1 is not a folder.</source>
        <translation>Der Programmordner %1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>The folder for your cams, in your home folder, could not be made.</source>
        <translation>Der Ordner für Ihre Kameras in Ihrem persönlichen Ordner konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The folder for your cams, %1, could not be made.</source>
        <translation>Der Ordner für Ihre Kameras, %1, konnte nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>ProxyRoute</name>
    <message>
        <source>the proxy in %1 is spoken to with %2://, which the program does not speak; only http:// and socks5:// are</source>
        <translation>der Proxy in %1 wird über %2:// angesprochen, das das Programm nicht beherrscht; nur http:// und socks5:// werden unterstützt</translation>
    </message>
    <message>
        <source>the proxy in %1 has no usable port</source>
        <translation>der Proxy in %1 hat keinen verwendbaren Port</translation>
    </message>
    <message>
        <source>the proxy in %1 names no host</source>
        <translation>der Proxy in %1 nennt keinen Host</translation>
    </message>
</context>
<context>
    <name>Response</name>
    <message>
        <source>the server sent %1</source>
        <translation>der Server hat %1 gesendet</translation>
    </message>
    <message>
        <source>the server sent more than 10 interim answers</source>
        <translation>der Server hat mehr als 10 Zwischenantworten gesendet</translation>
    </message>
</context>
<context>
    <name>ScreenSaver</name>
    <message>
        <source>Full-screen view of a webcam</source>
        <translation>Vollbildansicht einer Webcam</translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>Not started again: %1</source>
        <extracomment>%1 lists the cams, each with why it did not start</extracomment>
        <translation>Nicht erneut gestartet: %1</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Permission Denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>%1 requires read/write access to the system registry and hard drive in order to run properly.  This user account does not have the proper permissions set.  As a result some or all of your settings may not be properly saved.  Please contact your system administrator or change the permission settings for this account.

If you would like to prevent this error message from being displayed again, please press &apos;Ignore&apos;.</source>
        <translation>%1 benötigt Lese- und Schreibzugriff auf die Systemregistrierung und die Festplatte, um richtig zu funktionieren.  Für dieses Benutzerkonto sind nicht die nötigen Berechtigungen gesetzt.  Daher werden möglicherweise einige oder alle Ihrer Einstellungen nicht richtig gespeichert.  Bitte wenden Sie sich an Ihren Systemadministrator oder ändern Sie die Berechtigungen für dieses Konto.

Wenn diese Fehlermeldung nicht mehr angezeigt werden soll, klicken Sie bitte auf „Ignorieren“.</translation>
    </message>
</context>
<context>
    <name>TimelapseCommand</name>
    <message numerus="yes">
        <source>%1 of %n pictures</source>
        <translation>
            <numerusform>%1 von %n Bild</numerusform>
            <numerusform>%1 von %n Bildern</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TimelapseDialog</name>
    <message>
        <source>Export Time-lapse</source>
        <translation>Zeitraffer exportieren</translation>
    </message>
    <message>
        <source>All saved pictures</source>
        <translation>Alle gespeicherten Bilder</translation>
    </message>
    <message>
        <source> frames a second</source>
        <translation> Bilder pro Sekunde</translation>
    </message>
    <message>
        <source>Cam:</source>
        <translation>Kamera:</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Bis:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportieren...</translation>
    </message>
    <message>
        <source>There is no cam in the list.</source>
        <translation>Es ist keine Kamera in der Liste.</translation>
    </message>
    <message>
        <source>Looking for the saved pictures...</source>
        <translation>Gespeicherte Bilder werden gesucht...</translation>
    </message>
    <message>
        <source>1 saved picture</source>
        <translation>1 gespeichertes Bild</translation>
    </message>
    <message numerus="yes">
        <source>%n saved pictures</source>
        <translation>
            <numerusform>%n gespeichertes Bild</numerusform>
            <numerusform>%n gespeicherte Bilder</numerusform>
        </translation>
    </message>
    <message>
        <source>Making the time-lapse film...</source>
        <translation>Zeitrafferfilm wird erstellt...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Writing the end of the film...</source>
        <translation>Ende des Films wird geschrieben...</translation>
    </message>
    <message>
        <source>Skip dark pictures</source>
        <translation>Dunkle Bilder auslassen</translation>
    </message>
    <message>
        <source>Skip repeated pictures</source>
        <translation>Wiederholte Bilder auslassen</translation>
    </message>
    <message>
        <source>Leaves out pictures nearly the same as the one before</source>
        <translation>Lässt Bilder aus, die dem vorigen fast gleichen</translation>
    </message>
    <message>
        <source>Only pictures with motion</source>
        <translation>Nur Bilder mit Bewegung</translation>
    </message>
    <message>
        <source>Judged from the pictures themselves by the cam&apos;s motion choices and mask</source>
        <translation>Aus den Bildern selbst beurteilt, nach den Bewegungseinstellungen und der Maske der Kamera</translation>
    </message>
    <message>
        <source>AVI films (*.avi);;MP4 films, H.264 (*.mp4)</source>
        <translation>AVI-Filme (*.avi);;MP4-Filme, H.264 (*.mp4)</translation>
    </message>
</context>
<context>
    <name>TimelapseExport</name>
    <message>
        <source>The frame rate must be from 1 to 120 frames a second.</source>
        <translation>Die Bildrate muss zwischen 1 und 120 Bildern pro Sekunde liegen.</translation>
    </message>
    <message>
        <source>There are no saved pictures of %1 in that time range in %2.</source>
        <translation>In %2 gibt es in diesem Zeitraum keine gespeicherten Bilder von %1.</translation>
    </message>
    <message>
        <source>There are no saved pictures of %1 in %2.</source>
        <translation>In %2 gibt es keine gespeicherten Bilder von %1.</translation>
    </message>
    <message>
        <source>%1 is not a regular file: the film is not written there.</source>
        <translation>%1 ist keine reguläre Datei: der Film wird nicht dorthin geschrieben.</translation>
    </message>
    <message numerus="yes">
        <source>None of the %n pictures of %1 could be read.</source>
        <translation>
            <numerusform>%n Bild von %1 gefunden, es konnte aber nicht gelesen werden.</numerusform>
            <numerusform>Keines der %n Bilder von %1 konnte gelesen werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>The export was cancelled.</source>
        <translation>Der Export wurde abgebrochen.</translation>
    </message>
    <message>
        <source>1 picture</source>
        <translation>1 Bild</translation>
    </message>
    <message numerus="yes">
        <source>%n pictures</source>
        <translation>
            <numerusform>%n Bild</numerusform>
            <numerusform>%n Bilder</numerusform>
        </translation>
    </message>
    <message>
        <source>1 frame</source>
        <translation>1 Bild</translation>
    </message>
    <message numerus="yes">
        <source>%n frames</source>
        <translation>
            <numerusform>%n Bild</numerusform>
            <numerusform>%n Bilder</numerusform>
        </translation>
    </message>
    <message>
        <source>The time-lapse film %1 holds %2 of %3x%4 at %5 a second.</source>
        <extracomment>%2 is &quot;1 picture&quot; or &quot;%n pictures&quot;, %3 and %4 the width and height, %5 &quot;1 frame&quot; or &quot;%n frames&quot;</extracomment>
        <translation>Der Zeitrafferfilm %1 enthält %2 in %3x%4, %5 pro Sekunde.</translation>
    </message>
    <message>
        <source>1 of another size was scaled to fit.</source>
        <translation>1 Bild anderer Größe wurde passend skaliert.</translation>
    </message>
    <message numerus="yes">
        <source>%n of another size were scaled to fit.</source>
        <translation>
            <numerusform>%n Bild anderer Größe wurde passend skaliert.</numerusform>
            <numerusform>%n Bilder anderer Größe wurden passend skaliert.</numerusform>
        </translation>
    </message>
    <message>
        <source>1 damaged picture was left out.</source>
        <translation>1 beschädigtes Bild wurde ausgelassen.</translation>
    </message>
    <message numerus="yes">
        <source>%n damaged pictures were left out.</source>
        <translation>
            <numerusform>%n beschädigtes Bild wurde ausgelassen.</numerusform>
            <numerusform>%n beschädigte Bilder wurden ausgelassen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Every picture of %1 was left out as dark or repeated.</source>
        <translation>Jedes Bild von %1 wurde als dunkel oder wiederholt ausgelassen.</translation>
    </message>
    <message>
        <source>Dark pictures left out: %1.</source>
        <translation>Ausgelassene dunkle Bilder: %1.</translation>
    </message>
    <message>
        <source>Repeated pictures left out: %1.</source>
        <translation>Ausgelassene wiederholte Bilder: %1.</translation>
    </message>
    <message>
        <source>None of the saved pictures of %1 shows motion.</source>
        <translation>Keines der gespeicherten Bilder von %1 zeigt Bewegung.</translation>
    </message>
    <message>
        <source>Pictures without motion left out: %1.</source>
        <translation>Ausgelassene Bilder ohne Bewegung: %1.</translation>
    </message>
</context>
<context>
    <name>VideoSource</name>
    <message>
        <source>the playlist names an address that is not on the web</source>
        <translation>die Wiedergabeliste nennt eine Adresse, die nicht im Web liegt</translation>
    </message>
    <message>
        <source>the playlist names a segment too large to read</source>
        <translation>die Wiedergabeliste nennt ein Segment, das zu groß zum Lesen ist</translation>
    </message>
    <message>
        <source>the stream holds no video</source>
        <translation>der Datenstrom enthält kein Video</translation>
    </message>
    <message>
        <source>%1 has an invalid refresh interval: &quot;%2&quot;</source>
        <translation>%1 hat ein ungültiges Aktualisierungsintervall: „%2“</translation>
    </message>
    <message>
        <source>%1: not an address of a video cam</source>
        <translation>%1: keine Adresse einer Videokamera</translation>
    </message>
    <message>
        <source>no thread could be started to read the cam</source>
        <translation>es konnte kein Thread zum Lesen der Kamera gestartet werden</translation>
    </message>
    <message>
        <source>the stream ended</source>
        <translation>der Datenstrom ist zu Ende</translation>
    </message>
    <message>
        <source>HLS</source>
        <translation>HLS</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>A video stream over %1, not reached yet</source>
        <translation>Ein Videostrom über %1, noch nicht erreicht</translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <source>%1 pictures a second</source>
        <translation>%1 Bilder pro Sekunde</translation>
    </message>
    <message>
        <source>a key picture every %1 s</source>
        <translation>ein Schlüsselbild alle %1 s</translation>
    </message>
    <message>
        <source>segments of %1 s in fragmented MP4</source>
        <translation>Segmente von %1 s in fragmentiertem MP4</translation>
    </message>
    <message>
        <source>segments of %1 s in MPEG-TS</source>
        <translation>Segmente von %1 s in MPEG-TS</translation>
    </message>
    <message>
        <source>A %1 stream over %2</source>
        <translation>Ein %1-Strom über %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Address: %1</source>
        <translation>Adresse: %1</translation>
    </message>
    <message>
        <source>Password: sent as the cam asks for it</source>
        <translation>Passwort: gesendet, wie die Kamera es verlangt</translation>
    </message>
    <message>
        <source>Password: none</source>
        <translation>Passwort: keines</translation>
    </message>
    <message>
        <source>Transport: RTSP over UDP</source>
        <translation>Übertragung: RTSP über UDP</translation>
    </message>
    <message>
        <source>Transport: RTSP over TCP</source>
        <translation>Übertragung: RTSP über TCP</translation>
    </message>
    <message>
        <source>Connection: RTSPS, encrypted; its certificate is not checked</source>
        <translation>Verbindung: RTSPS, verschlüsselt; ihr Zertifikat wird nicht geprüft</translation>
    </message>
    <message>
        <source>Variants: %1; reading %2 x %3 at %4 kbit/s</source>
        <translation>Varianten: %1; gelesen wird %2 x %3 mit %4 kbit/s</translation>
    </message>
    <message>
        <source>Fetched: only the newest segment at each interval</source>
        <translation>Abgerufen: nur das neueste Segment in jedem Intervall</translation>
    </message>
    <message>
        <source>Fetched: every segment, as the stream goes on</source>
        <translation>Abgerufen: jedes Segment, wie der Strom weiterläuft</translation>
    </message>
    <message>
        <source>Decoded: key pictures only, one each interval</source>
        <translation>Dekodiert: nur Schlüsselbilder, eines pro Intervall</translation>
    </message>
    <message>
        <source>Decoded: every picture, the one due each interval shown</source>
        <translation>Dekodiert: jedes Bild, angezeigt wird das jeweils fällige</translation>
    </message>
    <message>
        <source>Last attempt: %1</source>
        <translation>Letzter Versuch: %1</translation>
    </message>
    <message>
        <source>an unknown kind of video</source>
        <translation>eine unbekannte Art von Video</translation>
    </message>
    <message>
        <source>the cam refused the user name or password</source>
        <translation>die Kamera hat den Benutzernamen oder das Passwort abgelehnt</translation>
    </message>
    <message>
        <source>the cam asks for a user name and password</source>
        <translation>die Kamera verlangt einen Benutzernamen und ein Passwort</translation>
    </message>
    <message>
        <source>the cam refused access to this address</source>
        <translation>die Kamera verweigert den Zugriff auf diese Adresse</translation>
    </message>
    <message>
        <source>the cam has nothing at this address</source>
        <translation>die Kamera hat unter dieser Adresse nichts</translation>
    </message>
    <message>
        <source>the cam answered with an error</source>
        <translation>die Kamera hat mit einem Fehler geantwortet</translation>
    </message>
    <message>
        <source>the cam refused the connection</source>
        <translation>die Kamera hat die Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>no answer within 10 s</source>
        <translation>keine Antwort innerhalb von 10 s</translation>
    </message>
    <message>
        <source>the cam&apos;s answer is not a video stream the program can read</source>
        <translation>die Antwort der Kamera ist kein Videostrom, den das Programm lesen kann</translation>
    </message>
    <message>
        <source>the cam closed the connection at once</source>
        <translation>die Kamera hat die Verbindung sofort geschlossen</translation>
    </message>
    <message>
        <source>the cam could not be reached</source>
        <translation>die Kamera war nicht erreichbar</translation>
    </message>
    <message>
        <source>the stream broke off</source>
        <translation>der Datenstrom ist abgebrochen</translation>
    </message>
    <message>
        <source>no picture within %1 s</source>
        <translation>kein Bild innerhalb von %1 s</translation>
    </message>
    <message>
        <source>the cam sends %1, which the program cannot decode</source>
        <translation>die Kamera sendet %1, was das Programm nicht dekodieren kann</translation>
    </message>
    <message>
        <source>the address gives no video playlist the program can read</source>
        <translation>die Adresse liefert keine Video-Wiedergabeliste, die das Programm lesen kann</translation>
    </message>
</context>
<context>
    <name>ViewerPane</name>
    <message>
        <source>Viewer</source>
        <translation>Betrachter</translation>
    </message>
    <message>
        <source>Save Image As</source>
        <translation>Bild speichern unter</translation>
    </message>
    <message>
        <source>JPEG pictures (*.jpg *.jpeg)</source>
        <translation>JPEG-Bilder (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>%1 the picture could not be saved as %2: %3</source>
        <translation>%1 das Bild konnte nicht als %2 gespeichert werden: %3</translation>
    </message>
    <message>
        <source>%1 saved as %2</source>
        <translation>%1 gespeichert als %2</translation>
    </message>
    <message>
        <source>Scroll the picture sideways</source>
        <translation>Das Bild seitwärts rollen</translation>
    </message>
    <message>
        <source>Scroll the picture up and down</source>
        <translation>Das Bild auf und ab rollen</translation>
    </message>
    <message>
        <source>Corner of the scroll bars</source>
        <translation>Ecke der Rollbalken</translation>
    </message>
    <message>
        <source>%1 the screen saver may start: neither the desktop portal nor the screen saver service could hold it off</source>
        <translation>%1 der Bildschirmschoner kann anspringen: weder das Desktop-Portal noch der Bildschirmschoner-Dienst konnten ihn aufhalten</translation>
    </message>
    <message>
        <source>%1 the motion mask of %2 could not be kept: the settings cannot be written</source>
        <translation>%1 die Bewegungsmaske von %2 konnte nicht behalten werden: die Einstellungen lassen sich nicht schreiben</translation>
    </message>
</context>
<context>
    <name>WallChoice</name>
    <message>
        <source>&amp;Automatic</source>
        <translation>&amp;Automatisch</translation>
    </message>
    <message>
        <source>&amp;1 x 1</source>
        <translation>&amp;1 x 1</translation>
    </message>
    <message>
        <source>&amp;2 x 2</source>
        <translation>&amp;2 x 2</translation>
    </message>
    <message>
        <source>&amp;3 x 3</source>
        <translation>&amp;3 x 3</translation>
    </message>
    <message>
        <source>&amp;4 x 4</source>
        <translation>&amp;4 x 4</translation>
    </message>
    <message>
        <source>One &amp;Large</source>
        <translation>Eine gr&amp;oß, die anderen klein</translation>
    </message>
    <message>
        <source>&amp;Small Panels</source>
        <translation>&amp;Kleine Felder</translation>
    </message>
    <message>
        <source>&amp;Layout</source>
        <translation>An&amp;ordnung</translation>
    </message>
</context>
</TS>
