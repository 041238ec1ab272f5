<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el">
<context>
    <name>GlyphetApplication</name>
    <message>
        <source>The keyboard layout %1 cannot be used</source>
        <translation>Η διάταξη πληκτρολογίου %1 δεν μπορεί να χρησιμοποιηθεί</translation>
    </message>
    <message>
        <source>It does not compile, or compiling it failed or took too long. The keys show the characters of the keyboard font itself.</source>
        <translation>Δεν μεταγλωττίζεται, ή η μεταγλώττισή της απέτυχε ή άργησε πολύ. Τα πλήκτρα δείχνουν τους χαρακτήρες της ίδιας της γραμματοσειράς του πληκτρολογίου.</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Δεν είναι δυνατή η εγγραφή στο %1</translation>
    </message>
    <message>
        <source>a value of more than one line cannot be stored</source>
        <translation>μια τιμή πολλών γραμμών δεν αποθηκεύεται</translation>
    </message>
    <message>
        <source>another Glyphet is writing it</source>
        <translation>ένα άλλο Glyphet γράφει σε αυτό</translation>
    </message>
    <message>
        <source>%1.lock is not a lock file of yours</source>
        <translation>το %1.lock δεν είναι δικό σας αρχείο κλειδώματος</translation>
    </message>
    <message>
        <source>a link not followed: another account could change it, or it leads nowhere</source>
        <translation>σύνδεσμος που δεν ακολουθείται: άλλος λογαριασμός θα μπορούσε να τον αλλάξει ή δεν οδηγεί πουθενά</translation>
    </message>
    <message>
        <source>a link to its own backup</source>
        <translation>σύνδεσμος προς το ίδιο του το αντίγραφο ασφαλείας</translation>
    </message>
    <message>
        <source>it cannot be read, and replacing it would lose its keys</source>
        <translation>δεν διαβάζεται, και η αντικατάστασή του θα έχανε τα κλειδιά του</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>δεν είναι κανονικό αρχείο</translation>
    </message>
    <message>
        <source>its folder is not yours alone: another account may write in it</source>
        <translation>ο φάκελός του δεν είναι μόνο δικός σας: άλλος λογαριασμός μπορεί να γράψει σε αυτόν</translation>
    </message>
</context>
<context>
    <name>KeyDescription</name>
    <message>
        <source>dead key: %1</source>
        <translation>νεκρό πλήκτρο: %1</translation>
    </message>
    <message>
        <source>grave accent</source>
        <translation>βαρεία</translation>
    </message>
    <message>
        <source>varia</source>
        <translation>βαρεία</translation>
    </message>
    <message>
        <source>acute accent</source>
        <translation>οξεία</translation>
    </message>
    <message>
        <source>tonos</source>
        <translation>τόνος</translation>
    </message>
    <message>
        <source>diaeresis</source>
        <translation>διαλυτικά</translation>
    </message>
    <message>
        <source>dialytika</source>
        <translation>διαλυτικά</translation>
    </message>
    <message>
        <source>perispomeni</source>
        <translation>περισπωμένη</translation>
    </message>
    <message>
        <source>psili</source>
        <translation>ψιλή</translation>
    </message>
    <message>
        <source>dasia</source>
        <translation>δασεία</translation>
    </message>
    <message>
        <source>ypogegrammeni</source>
        <translation>υπογεγραμμένη</translation>
    </message>
    <message>
        <source>vrachy</source>
        <translation>βραχεία</translation>
    </message>
    <message>
        <source>macron</source>
        <translation>μακρόν</translation>
    </message>
    <message>
        <source>circumflex</source>
        <translation>περισπωμένη</translation>
    </message>
    <message>
        <source>Inserts %1</source>
        <translation>Εισάγει %1</translation>
    </message>
    <message>
        <source>%1 (byte 0x%2)</source>
        <translation>%1 (byte 0x%2)</translation>
    </message>
    <message>
        <source>Accent: composes with the next key</source>
        <translation>Τόνος: συντίθεται με το επόμενο πλήκτρο</translation>
    </message>
    <message>
        <source>Types nothing in this layout</source>
        <translation>Δεν γράφει τίποτα σε αυτή τη διάταξη</translation>
    </message>
    <message>
        <source>An accent: it composes with the next key</source>
        <translation>Τόνος: συντίθεται με το επόμενο πλήκτρο</translation>
    </message>
    <message>
        <source>Not in %1: drawn from another face</source>
        <translation>Δεν υπάρχει στη %1: σχεδιάζεται από άλλη γραμματοσειρά</translation>
    </message>
    <message>
        <source>No installed face draws it: its code point is shown</source>
        <translation>Καμία εγκατεστημένη γραμματοσειρά δεν το σχεδιάζει: φαίνεται ο κωδικός του</translation>
    </message>
    <message>
        <source>tilde</source>
        <translation>περισπωμένη (tilde)</translation>
    </message>
    <message>
        <source>breve</source>
        <translation>βραχεία</translation>
    </message>
    <message>
        <source>dot above</source>
        <translation>τελεία επάνω</translation>
    </message>
    <message>
        <source>ring above</source>
        <translation>κύκλος επάνω</translation>
    </message>
    <message>
        <source>double acute accent</source>
        <translation>διπλή οξεία</translation>
    </message>
    <message>
        <source>caron</source>
        <translation>ανεστραμμένη περισπωμένη (caron)</translation>
    </message>
    <message>
        <source>cedilla</source>
        <translation>υπογεγραμμένο άγκιστρο (cedilla)</translation>
    </message>
    <message>
        <source>ogonek</source>
        <translation>ogonek</translation>
    </message>
    <message>
        <source>iota subscript</source>
        <translation>υπογεγραμμένη</translation>
    </message>
    <message>
        <source>stroke</source>
        <translation>διαγραφή</translation>
    </message>
    <message>
        <source>dot below</source>
        <translation>τελεία κάτω</translation>
    </message>
    <message>
        <source>comma below</source>
        <translation>κόμμα κάτω</translation>
    </message>
    <message>
        <source>currency</source>
        <translation>νόμισμα</translation>
    </message>
    <message>
        <source>low line</source>
        <translation>κάτω παύλα</translation>
    </message>
</context>
<context>
    <name>ProgramHelpViewer</name>
    <message>
        <source>The help viewer %1 was not found, so Help cannot be shown.

Glyphet looked for it in:
%2</source>
        <translation>Το πρόγραμμα προβολής της βοήθειας %1 δεν βρέθηκε, οπότε η Βοήθεια δεν μπορεί να εμφανιστεί.

Το Glyphet το αναζήτησε στους φακέλους:
%2</translation>
    </message>
    <message>
        <source>The help viewer %1 could not be started (%2), so Help cannot be shown.</source>
        <translation>Δεν ήταν δυνατή η εκκίνηση του προγράμματος προβολής της βοήθειας %1 (%2), οπότε η Βοήθεια δεν μπορεί να εμφανιστεί.</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>OK</source>
        <translation>Εντάξει</translation>
    </message>
</context>
<context>
    <name>QGnomeTheme</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Εντάξει</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Ακύρωση</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Κλείσιμο</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Αναίρεση</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Επανάληψη</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Απο&amp;κοπή</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>Α&amp;ντιγραφή</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Επικό&amp;λληση</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Διαγραφή</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Επιλογή όλων</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>Εντάξει</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Εφαρμογή</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Βοήθεια</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ναι</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>Ό&amp;χι</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Αναίρεση</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Επανάληψη</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Απο&amp;κοπή</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>Α&amp;ντιγραφή</translation>
    </message>
    <message>
        <source>Copy &amp;Link Location</source>
        <translation>Αντιγραφή θέσης &amp;συνδέσμου</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Επικό&amp;λληση</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Διαγραφή</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Επιλογή όλων</translation>
    </message>
</context>
<context>
    <name>QtMessageBoxes</name>
    <message>
        <source>Warning</source>
        <translation>Προειδοποίηση</translation>
    </message>
</context>
<context>
    <name>WindowBelow</name>
    <message>
        <source>Pasting into another application&apos;s window was not allowed</source>
        <translation>Η επικόλληση σε παράθυρο άλλης εφαρμογής δεν επιτράπηκε</translation>
    </message>
    <message>
        <source>The compositor refused Glyphet&apos;s virtual keyboard</source>
        <translation>Ο συνθέτης αρνήθηκε το εικονικό πληκτρολόγιο του Glyphet</translation>
    </message>
    <message>
        <source>The desktop&apos;s portal did not allow Glyphet to press keys</source>
        <translation>Η πύλη της επιφάνειας εργασίας δεν επέτρεψε στο Glyphet να πατήσει πλήκτρα</translation>
    </message>
</context>
<context>
    <name>about::TAboutBox</name>
    <message>
        <source>OK</source>
        <translation>Εντάξει</translation>
    </message>
    <message>
        <source>Copyright the Glyphet developers</source>
        <translation>© Οι προγραμματιστές του Glyphet</translation>
    </message>
    <message>
        <source>GNU GPL 3 or later</source>
        <translation>GPL 3 ή νεότερη</translation>
    </message>
    <message>
        <source>Version 1.1</source>
        <translation>Έκδοση 1.1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Σχετικά</translation>
    </message>
</context>
<context>
    <name>board::LayoutChooser</name>
    <message>
        <source>All layouts</source>
        <translation>Όλες οι διατάξεις</translation>
    </message>
    <message>
        <source>Name, language or country</source>
        <translation>Όνομα, γλώσσα ή χώρα</translation>
    </message>
    <message>
        <source>Search layouts</source>
        <translation>Αναζήτηση διατάξεων</translation>
    </message>
    <message>
        <source>Layouts</source>
        <translation>Διατάξεις</translation>
    </message>
    <message>
        <source>No layout matches &quot;%1&quot;</source>
        <translation>Καμία διάταξη δεν ταιριάζει με «%1»</translation>
    </message>
    <message numerus="yes">
        <source>%n layouts</source>
        <translation>
            <numerusform>%n διάταξη</numerusform>
            <numerusform>%n διατάξεις</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>board::SpinButton</name>
    <message>
        <source>Larger</source>
        <translation>Μεγαλύτερο</translation>
    </message>
    <message>
        <source>Enlarges the keys&apos; font by one point</source>
        <translation>Μεγαλώνει τη γραμματοσειρά των πλήκτρων κατά μία στιγμή</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Μικρότερο</translation>
    </message>
    <message>
        <source>Shrinks the keys&apos; font by one point</source>
        <translation>Μικραίνει τη γραμματοσειρά των πλήκτρων κατά μία στιγμή</translation>
    </message>
</context>
<context>
    <name>board::TGlyphet</name>
    <message>
        <source>alt gr</source>
        <translation>alt gr</translation>
    </message>
    <message>
        <source>AltGr: the keys show and insert their third level, with Shift their fourth</source>
        <translation>AltGr: τα πλήκτρα δείχνουν και εισάγουν το τρίτο τους επίπεδο, με το Shift το τέταρτο</translation>
    </message>
    <message>
        <source>Caps Lock: capitals where the layout gives them</source>
        <translation>Caps Lock: κεφαλαία όπου τα δίνει η διάταξη</translation>
    </message>
    <message>
        <source>Layout: %1</source>
        <translation>Διάταξη: %1</translation>
    </message>
    <message>
        <source>All layouts…</source>
        <translation>Όλες οι διατάξεις…</translation>
    </message>
    <message>
        <source>Deletes one character of the phrase</source>
        <translation>Διαγράφει έναν χαρακτήρα της φράσης</translation>
    </message>
    <message>
        <source>Inserts a space</source>
        <translation>Εισάγει ένα κενό</translation>
    </message>
    <message>
        <source>Does nothing</source>
        <translation>Δεν κάνει τίποτα</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Προτιμήσεις</translation>
    </message>
    <message>
        <source>&amp;Link</source>
        <translation>&amp;Σύνδεση</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Βοήθεια</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Σχετι&amp;κά</translation>
    </message>
    <message>
        <source>You cannot export without a phrase to send!</source>
        <translation>Δεν μπορείτε να κάνετε εξαγωγή χωρίς φράση για αποστολή!</translation>
    </message>
    <message>
        <source>back</source>
        <translation>πίσω</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>στηλοθ.</translation>
    </message>
    <message>
        <source>caps</source>
        <translation>κεφαλ.</translation>
    </message>
    <message>
        <source>enter</source>
        <translation>εισαγ.</translation>
    </message>
    <message>
        <source>shift</source>
        <translation>μετατ.</translation>
    </message>
    <message>
        <source>cntrl</source>
        <translation>έλεγχ.</translation>
    </message>
    <message>
        <source>alt</source>
        <translation>εναλλ.</translation>
    </message>
    <message>
        <source>space</source>
        <translation>διάστημα</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Εξαγωγή</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Απαλοιφή</translation>
    </message>
    <message>
        <source>Empties the phrase</source>
        <translation>Αδειάζει τη φράση</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Γραμμα-
τοσειρά</translation>
    </message>
    <message>
        <source>Chooses the font the keys and the phrase are shown in</source>
        <translation>Επιλέγει τη γραμματοσειρά με την οποία εμφανίζονται τα πλήκτρα και η φράση</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Έξοδος</translation>
    </message>
    <message>
        <source>Keeps the export font, the size and the direction, and quits</source>
        <translation>Αποθηκεύει τη γραμματοσειρά εξαγωγής, το μέγεθος και την κατεύθυνση, και τερματίζει</translation>
    </message>
    <message>
        <source>The application&apos;s icon</source>
        <translation>Το εικονίδιο της εφαρμογής</translation>
    </message>
    <message>
        <source>Upper Case</source>
        <translation>Κεφαλαία</translation>
    </message>
    <message>
        <source>The keys show and insert their upper-case characters</source>
        <translation>Τα πλήκτρα δείχνουν και εισάγουν τους κεφαλαίους χαρακτήρες τους</translation>
    </message>
    <message>
        <source>Lower Case</source>
        <translation>Πεζά</translation>
    </message>
    <message>
        <source>The keys show and insert their lower-case characters</source>
        <translation>Τα πλήκτρα δείχνουν και εισάγουν τους πεζούς χαρακτήρες τους</translation>
    </message>
    <message>
        <source>Right To Left</source>
        <translation>Από δεξιά</translation>
    </message>
    <message>
        <source>Adds and deletes characters at the start of the phrase</source>
        <translation>Προσθέτει και διαγράφει χαρακτήρες στην αρχή της φράσης</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Μέγ.</translation>
    </message>
    <message>
        <source>The size of the keys&apos; font in points; Up and Down change it by one, Page Up and Page Down by ten</source>
        <translation>Το μέγεθος της γραμματοσειράς των πλήκτρων σε στιγμές· τα πλήκτρα Πάνω και Κάτω το αλλάζουν κατά ένα, τα Page Up και Page Down κατά δέκα</translation>
    </message>
    <message>
        <source>Size arrows</source>
        <translation>Βέλη μεγέθους</translation>
    </message>
    <message>
        <source>The up arrow enlarges the keys&apos; font by one point, the down arrow shrinks it</source>
        <translation>Το πάνω βέλος μεγαλώνει τη γραμματοσειρά των πλήκτρων κατά μία στιγμή, το κάτω βέλος τη μικραίνει</translation>
    </message>
    <message>
        <source>Phrase</source>
        <translation>Φράση</translation>
    </message>
    <message>
        <source>The phrase being composed, in the keyboard font</source>
        <translation>Η φράση που γράφεται, στη γραμματοσειρά του πληκτρολογίου</translation>
    </message>
    <message>
        <source>Copies the phrase and pastes it into the word processor</source>
        <translation>Αντιγράφει τη φράση και την επικολλά στον επεξεργαστή κειμένου</translation>
    </message>
    <message>
        <source>Copies the phrase to the clipboard (no word processor is linked; choose Link)</source>
        <translation>Αντιγράφει τη φράση στο πρόχειρο (δεν έχει συνδεθεί επεξεργαστής κειμένου· επιλέξτε Σύνδεση)</translation>
    </message>
    <message>
        <source>Copies the phrase and pastes it into the window below (no word processor is linked)</source>
        <translation>Αντιγράφει τη φράση και την επικολλά στο παράθυρο από κάτω (δεν έχει συνδεθεί επεξεργαστής κειμένου)</translation>
    </message>
    <message>
        <source>&amp;Characters</source>
        <translation>&amp;Χαρακτήρες</translation>
    </message>
    <message>
        <source>La&amp;yout</source>
        <translation>&amp;Διάταξη</translation>
    </message>
    <message>
        <source>Font&apos;s own</source>
        <translation>Της γραμματοσειράς</translation>
    </message>
    <message>
        <source>%1 is on no key of %2</source>
        <translation>Το %1 δεν βρίσκεται σε κανένα πλήκτρο της διάταξης %2</translation>
    </message>
    <message>
        <source>%1 is not in %2</source>
        <translation>Το %1 δεν υπάρχει στη %2</translation>
    </message>
    <message>
        <source>The phrase was cut to its first %1 characters</source>
        <translation>Η φράση περικόπηκε στους πρώτους %1 χαρακτήρες της</translation>
    </message>
    <message>
        <source>%1 draws other characters at the bytes of some of the phrase&apos;s characters</source>
        <translation>Η %1 σχεδιάζει άλλους χαρακτήρες στα byte ορισμένων χαρακτήρων της φράσης</translation>
    </message>
    <message>
        <source>Lays the phrase out right to left, right-aligned; characters still join it in the order they are read</source>
        <translation>Διατάσσει τη φράση από τα δεξιά προς τα αριστερά, με δεξιά στοίχιση· οι χαρακτήρες προστίθενται πάντα με τη σειρά ανάγνωσης</translation>
    </message>
</context>
<context>
    <name>book_file</name>
    <message>
        <source>it is larger than %1</source>
        <translation>είναι μεγαλύτερο από %1</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>είναι συμβολικός σύνδεσμος</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>δεν είναι κανονικό αρχείο</translation>
    </message>
</context>
<context>
    <name>characters::CharactersWindow</name>
    <message>
        <source>Clear the search</source>
        <translation>Καθαρισμός της αναζήτησης</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Χαρακτήρες</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Αναζήτηση</translation>
    </message>
    <message>
        <source>Unicode block</source>
        <translation>Μπλοκ Unicode</translation>
    </message>
    <message>
        <source>Recently used</source>
        <translation>Πρόσφατα</translation>
    </message>
    <message>
        <source>All blocks</source>
        <translation>Όλα τα μπλοκ</translation>
    </message>
    <message>
        <source>byte 0x%1</source>
        <translation>byte 0x%1</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Αντιγραφή</translation>
    </message>
    <message>
        <source>Puts the current character on the clipboard, in the keyboard font</source>
        <translation>Βάζει τον τρέχοντα χαρακτήρα στο πρόχειρο, στη γραμματοσειρά του πληκτρολογίου</translation>
    </message>
    <message>
        <source>No character of %1 matches &quot;%2&quot;</source>
        <translation>Κανένας χαρακτήρας της %1 δεν ταιριάζει με «%2»</translation>
    </message>
    <message>
        <source>Export sends %1, which this face draws as %2; with Export Unicode characters on, %2</source>
        <translation>Η Εξαγωγή στέλνει %1, που αυτή η γραμματοσειρά σχεδιάζει ως %2· με την Εξαγωγή χαρακτήρων Unicode ενεργή, %2</translation>
    </message>
    <message>
        <source>Export sends %1; with Export Unicode characters off, %2, which this face draws as %1</source>
        <translation>Η Εξαγωγή στέλνει %1· με την Εξαγωγή χαρακτήρων Unicode ανενεργή, %2, που αυτή η γραμματοσειρά σχεδιάζει ως %1</translation>
    </message>
    <message>
        <source>Turn Export Unicode characters on</source>
        <translation>Ενεργοποίηση της Εξαγωγής χαρακτήρων Unicode</translation>
    </message>
    <message>
        <source>Turn Export Unicode characters off</source>
        <translation>Απενεργοποίηση της Εξαγωγής χαρακτήρων Unicode</translation>
    </message>
</context>
<context>
    <name>exporting::ExportFailures</name>
    <message>
        <source>The word processor could not be reached or started.</source>
        <translation>Ο επεξεργαστής κειμένου δεν βρέθηκε ούτε μπόρεσε να ξεκινήσει.</translation>
    </message>
    <message>
        <source>The word processor that answered shows its windows in another session of yours, on another display; nothing was sent to it.</source>
        <translation>Ο επεξεργαστής κειμένου που απάντησε δείχνει τα παράθυρά του σε άλλη συνεδρία σας, σε άλλη οθόνη· δεν του στάλθηκε τίποτα.</translation>
    </message>
    <message>
        <source>The document is open read-only.</source>
        <translation>Το έγγραφο είναι ανοιχτό μόνο για ανάγνωση.</translation>
    </message>
    <message>
        <source>The text at the document&apos;s cursor is protected.</source>
        <translation>Το κείμενο στη θέση του δρομέα του εγγράφου είναι προστατευμένο.</translation>
    </message>
    <message>
        <source>The word processor did not accept a font or a size from the Preferences.</source>
        <translation>Ο επεξεργαστής κειμένου δεν δέχτηκε μια γραμματοσειρά ή ένα μέγεθος από τις Προτιμήσεις.</translation>
    </message>
    <message>
        <source>The word processor found no text on the clipboard.</source>
        <translation>Ο επεξεργαστής κειμένου δεν βρήκε κείμενο στο πρόχειρο.</translation>
    </message>
    <message>
        <source>The word processor could not carry the export out.</source>
        <translation>Ο επεξεργαστής κειμένου δεν μπόρεσε να κάνει την εξαγωγή.</translation>
    </message>
    <message>
        <source>The phrase is on the clipboard: paste it by hand.</source>
        <translation>Η φράση είναι στο πρόχειρο: επικολλήστε τη με το χέρι.</translation>
    </message>
    <message>
        <source>Export did not reach the document</source>
        <translation>Η εξαγωγή δεν έφτασε στο έγγραφο</translation>
    </message>
    <message>
        <source>Export is on its way</source>
        <translation>Η εξαγωγή βρίσκεται σε εξέλιξη</translation>
    </message>
    <message>
        <source>The word processor is starting. The phrase will follow once it is ready.</source>
        <translation>Ο επεξεργαστής κειμένου ξεκινά. Η φράση θα ακολουθήσει μόλις είναι έτοιμος.</translation>
    </message>
    <message>
        <source>The word processor has closed.</source>
        <translation>Ο επεξεργαστής κειμένου έκλεισε.</translation>
    </message>
    <message>
        <source>The word processor has not answered for %1 s. The phrase will follow once it does.</source>
        <translation>Ο επεξεργαστής κειμένου δεν έχει απαντήσει εδώ και %1 δευτερόλεπτα. Η φράση θα ακολουθήσει μόλις απαντήσει.</translation>
    </message>
    <message>
        <source>No other window took the focus after Glyphet was minimised.</source>
        <translation>Κανένα άλλο παράθυρο δεν πήρε την εστίαση όταν το Glyphet ελαχιστοποιήθηκε.</translation>
    </message>
    <message>
        <source>Glyphet&apos;s own window kept the focus.</source>
        <translation>Την εστίαση κράτησε παράθυρο του ίδιου του Glyphet.</translation>
    </message>
    <message>
        <source>This display takes no key from Glyphet (the X server has no XTest).</source>
        <translation>Αυτή η οθόνη δεν δέχεται πλήκτρα από το Glyphet (ο διακομιστής X δεν έχει XTest).</translation>
    </message>
    <message>
        <source>The display refused the paste key.</source>
        <translation>Η οθόνη αρνήθηκε το πλήκτρο επικόλλησης.</translation>
    </message>
    <message>
        <source>This desktop did not allow Glyphet to press the paste key.</source>
        <translation>Αυτή η επιφάνεια εργασίας δεν επέτρεψε στο Glyphet να πατήσει το πλήκτρο επικόλλησης.</translation>
    </message>
    <message>
        <source>The window below is a terminal, and the phrase holds a line break or another control character, which a terminal could run as a command.</source>
        <translation>Το παράθυρο από κάτω είναι τερματικό, και η φράση περιέχει αλλαγή γραμμής ή άλλον χαρακτήρα ελέγχου, που ένα τερματικό θα μπορούσε να εκτελέσει ως εντολή.</translation>
    </message>
    <message>
        <source>Export did not paste into the window below</source>
        <translation>Η εξαγωγή δεν επικόλλησε στο παράθυρο από κάτω</translation>
    </message>
    <message>
        <source>Switching back to %1 was refused</source>
        <translation>Η επιστροφή στη γραμματοσειρά %1 απορρίφθηκε</translation>
    </message>
    <message>
        <source>Switching to %1 was refused</source>
        <translation>Η αλλαγή στη γραμματοσειρά %1 απορρίφθηκε</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>Switching back to %1 did not happen.</source>
        <translation>Η επιστροφή στη γραμματοσειρά %1 δεν έγινε.</translation>
    </message>
    <message>
        <source>Switching to %1 did not happen.</source>
        <translation>Η αλλαγή στη γραμματοσειρά %1 δεν έγινε.</translation>
    </message>
    <message>
        <source>The phrase is on the clipboard.</source>
        <translation>Η φράση είναι στο πρόχειρο.</translation>
    </message>
    <message>
        <source>Export pasted the phrase, not all of its fonts</source>
        <translation>Η εξαγωγή επικόλλησε τη φράση, όχι όμως όλες τις γραμματοσειρές της</translation>
    </message>
    <message>
        <source>The phrase was pasted.</source>
        <translation>Η φράση επικολλήθηκε.</translation>
    </message>
</context>
<context>
    <name>font_chooser::FontChooserDialog</name>
    <message>
        <source>Font</source>
        <translation>Γραμματοσειρά</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Γραμματοσειρά:</translation>
    </message>
    <message>
        <source>Font st&amp;yle:</source>
        <translation>&amp;Στυλ γραμματοσειράς:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Μέγεθος:</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;Διακριτή διαγραφή</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Υπογράμμιση</translation>
    </message>
    <message>
        <source>&amp;Colour:</source>
        <translation>&amp;Χρώμα:</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Εφέ</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Δείγμα</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Αυτόματο</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Προσαρμοσμένο</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Μαύρο</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Βυσσινί</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Πράσινο</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Λαδί</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Σκούρο μπλε</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Μωβ</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Γαλαζοπράσινο</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Γκρι</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Ασημί</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Κόκκινο</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Λαχανί</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Κίτρινο</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Μπλε</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Φούξια</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Γαλάζιο</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Λευκό</translation>
    </message>
</context>
<context>
    <name>glyphet-help</name>
    <message>
        <source>Shows a Glyphet help file.</source>
        <translation>Εμφανίζει ένα αρχείο βοήθειας του Glyphet.</translation>
    </message>
    <message>
        <source>The help file, a bare name looked for in the help folders or a path (default Glyphet.hlp).</source>
        <translation>Το αρχείο βοήθειας: ένα σκέτο όνομα, που αναζητείται στους φακέλους της βοήθειας, ή μια διαδρομή (προεπιλογή: Glyphet.hlp).</translation>
    </message>
    <message>
        <source>Show the contents topic (the default).</source>
        <translation>Εμφάνιση του θέματος των περιεχομένων (η προεπιλογή).</translation>
    </message>
</context>
<context>
    <name>help::FindBar</name>
    <message>
        <source>Clear the text to find</source>
        <translation>Καθαρισμός του κειμένου αναζήτησης</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 από %2</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Δεν βρέθηκε</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Εύρεση:</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Προηγούμενο</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Επόμενο</translation>
    </message>
    <message>
        <source>Close the find bar</source>
        <translation>Κλείσιμο της γραμμής εύρεσης</translation>
    </message>
</context>
<context>
    <name>help::HelpWindow</name>
    <message>
        <source>Clear the search</source>
        <translation>Καθαρισμός της αναζήτησης</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Θέματα</translation>
    </message>
    <message>
        <source>1 topic found</source>
        <translation>Βρέθηκε 1 θέμα</translation>
    </message>
    <message>
        <source>%1 topics found</source>
        <translation>Βρέθηκαν %1 θέματα</translation>
    </message>
    <message>
        <source>Glyphet Help</source>
        <translation>Βοήθεια του Glyphet</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Περιεχόμενα</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Πίσω</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Εμπρός</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Πλοήγηση</translation>
    </message>
    <message>
        <source>&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; was not found. The help viewer looked in:&lt;/p&gt;&lt;ul&gt;</source>
        <translation>&lt;p&gt;Το αρχείο βοήθειας &lt;b&gt;%1&lt;/b&gt; δεν βρέθηκε. Το πρόγραμμα προβολής της βοήθειας έψαξε στους φακέλους:&lt;/p&gt;&lt;ul&gt;</translation>
    </message>
    <message>
        <source>&lt;/ul&gt;&lt;p&gt;Install Glyphet&apos;s help again, or put %1 in one of these folders.&lt;/p&gt;</source>
        <translation>&lt;/ul&gt;&lt;p&gt;Εγκαταστήστε ξανά τη βοήθεια του Glyphet ή βάλτε το %1 σε έναν από αυτούς τους φακέλους.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; could not be read: %2.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Δεν ήταν δυνατή η ανάγνωση του αρχείου βοήθειας &lt;b&gt;%1&lt;/b&gt;: %2.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; holds no topics.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Το αρχείο βοήθειας &lt;b&gt;%1&lt;/b&gt; δεν περιέχει θέματα.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>This book has no topic &quot;%1&quot;.</source>
        <translation>Αυτό το βιβλίο δεν έχει θέμα «%1».</translation>
    </message>
    <message>
        <source>This link leads nowhere: %1</source>
        <translation>Αυτός ο σύνδεσμος δεν οδηγεί πουθενά: %1</translation>
    </message>
    <message>
        <source>Help is not available</source>
        <translation>Η βοήθεια δεν είναι διαθέσιμη</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Εύρεση</translation>
    </message>
    <message>
        <source>Find in this topic (%1)</source>
        <translation>Εύρεση σε αυτό το θέμα (%1)</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Εύρεση επόμενου</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Εύρεση προηγούμενου</translation>
    </message>
    <message>
        <source>Search All Topics</source>
        <translation>Αναζήτηση σε όλα τα θέματα</translation>
    </message>
    <message>
        <source>Search all topics</source>
        <translation>Αναζήτηση σε όλα τα θέματα</translation>
    </message>
    <message>
        <source>No topic holds &quot;%1&quot;.</source>
        <translation>Κανένα θέμα δεν περιέχει «%1».</translation>
    </message>
    <message>
        <source>This topic is too long to show.</source>
        <translation>Αυτό το θέμα είναι πολύ μεγάλο για να εμφανιστεί.</translation>
    </message>
</context>
<context>
    <name>preferences::TPreferences</name>
    <message>
        <source>Word Processor Font</source>
        <translation>Βασική γραμματοσειρά</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Μέγ.</translation>
    </message>
    <message>
        <source>Export Font</source>
        <translation>Γραμματοσειρά εξαγ.</translation>
    </message>
    <message>
        <source>Word processor font</source>
        <translation>Γραμματοσειρά του επεξεργαστή κειμένου</translation>
    </message>
    <message>
        <source>The typeface the word processor returns to after a paste</source>
        <translation>Η γραμματοσειρά στην οποία επιστρέφει ο επεξεργαστής κειμένου μετά την επικόλληση</translation>
    </message>
    <message>
        <source>Word processor font size</source>
        <translation>Μέγεθος γραμματοσειράς του επεξεργαστή κειμένου</translation>
    </message>
    <message>
        <source>The size in points the word processor returns to</source>
        <translation>Το μέγεθος σε στιγμές στο οποίο επιστρέφει ο επεξεργαστής κειμένου</translation>
    </message>
    <message>
        <source>Export font size</source>
        <translation>Μέγεθος γραμματοσειράς εξαγωγής</translation>
    </message>
    <message>
        <source>The size in points the phrase is exported in</source>
        <translation>Το μέγεθος σε στιγμές με το οποίο εξάγεται η φράση</translation>
    </message>
    <message>
        <source>Export font</source>
        <translation>Γραμματοσειρά εξαγωγής</translation>
    </message>
    <message>
        <source>The typeface the phrase is exported in</source>
        <translation>Η γραμματοσειρά με την οποία εξάγεται η φράση</translation>
    </message>
    <message>
        <source>Change Export Font </source>
        <translation>Αλλαγή γραμματοσειράς εξαγωγής</translation>
    </message>
    <message>
        <source>Change Export Font</source>
        <translation>Αλλαγή γραμματοσειράς εξαγωγής</translation>
    </message>
    <message>
        <source>Chooses the export font</source>
        <translation>Επιλέγει τη γραμματοσειρά εξαγωγής</translation>
    </message>
    <message>
        <source>Change Word Processor Font</source>
        <translation>Αλλαγή βασικής γραμματοσειράς</translation>
    </message>
    <message>
        <source>Chooses the word processor&apos;s font</source>
        <translation>Επιλέγει τη γραμματοσειρά του επεξεργαστή κειμένου</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Εντάξει</translation>
    </message>
    <message>
        <source>Keeps both fonts, gives the keyboard the export font and closes the dialog</source>
        <translation>Αποθηκεύει και τις δύο γραμματοσειρές, δίνει στο πληκτρολόγιο τη γραμματοσειρά εξαγωγής και κλείνει το παράθυρο</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Προτιμήσεις</translation>
    </message>
    <message>
        <source>You must choose both your Word Processor Font and Export Font.</source>
        <translation>Πρέπει να επιλέξετε και τη βασική γραμματοσειρά και τη γραμματοσειρά εξαγωγής.</translation>
    </message>
    <message>
        <source>Export Unicode characters</source>
        <translation>Εξαγωγή χαρακτήρων Unicode</translation>
    </message>
    <message>
        <source>Export hands on the characters the export font draws, not the keyboard&apos;s letters; the word processor may draw some in another font</source>
        <translation>Η εξαγωγή δίνει τους χαρακτήρες που σχεδιάζει η γραμματοσειρά εξαγωγής, όχι τα γράμματα του πληκτρολογίου· ο επεξεργαστής κειμένου μπορεί να σχεδιάσει μερικούς με άλλη γραμματοσειρά</translation>
    </message>
    <message>
        <source>Paste into the window below when no word processor is linked</source>
        <translation>Επικόλληση στο παράθυρο από κάτω όταν δεν έχει συνδεθεί επεξεργαστής κειμένου</translation>
    </message>
    <message>
        <source>Export pastes the phrase, in the export font, into the window that takes the focus after it</source>
        <translation>Η εξαγωγή επικολλά τη φράση, με τη γραμματοσειρά εξαγωγής, στο παράθυρο που παίρνει την εστίαση μετά από αυτήν</translation>
    </message>
    <message>
        <source>This desktop does not allow Glyphet to paste into another application&apos;s window</source>
        <translation>Αυτή η επιφάνεια εργασίας δεν επιτρέπει στο Glyphet να επικολλά σε παράθυρο άλλης εφαρμογής</translation>
    </message>
</context>
</TS>
