<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="ERR_MSG_PC_SAVE_NO_DEST_FOLDER">
        <source>The folder to save in could not be found. Choose another folder.</source>
        <translation>The folder to save in could not be found. Choose another folder.</translation>
    </message>
    <message id="IDS_ADF1_MSG_13">
        <source>Load the documents face up into the document feeder.</source>
        <translation>Load the documents face up into the document feeder.</translation>
    </message>
    <message id="IDS_ADF1_MSG_14">
        <source>Choose the document type and the scan settings.</source>
        <translation>Choose the document type and the scan settings.</translation>
    </message>
    <message id="IDS_ADF1_MSG_15">
        <source>Click Scan.</source>
        <translation>Click Scan.</translation>
    </message>
    <message id="IDS_ADF1_MSG_16">
        <source>%1 dpi</source>
        <translation>%1 dpi</translation>
    </message>
    <message id="IDS_ADF1_MSG_17">
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message id="IDS_ADF1_MSG_18">
        <source>Choose</source>
        <translation>Choose</translation>
    </message>
    <message id="IDS_ADF1_MSG_19">
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message id="IDS_ADF1_MSG_2">
        <source>Load the documents into the document feeder, choose their type and click Scan.</source>
        <translation>Load the documents into the document feeder, choose their type and click Scan.</translation>
    </message>
    <message id="IDS_ADF1_MSG_4">
        <source>Black and White Document (One Side)</source>
        <translation>Black and White Document (One Side)</translation>
    </message>
    <message id="IDS_ADF1_MSG_40">
        <source>Black and White Document (Both Sides)</source>
        <translation>Black and White Document (Both Sides)</translation>
    </message>
    <message id="IDS_ADF1_MSG_5">
        <source>Color Document (One Side)</source>
        <translation>Color Document (One Side)</translation>
    </message>
    <message id="IDS_ADF1_MSG_50">
        <source>Color Document (Both Sides)</source>
        <translation>Color Document (Both Sides)</translation>
    </message>
    <message id="IDS_ADF1_MSG_6">
        <source>Text (OCR, One Side)</source>
        <translation>Text (OCR, One Side)</translation>
    </message>
    <message id="IDS_ADF1_MSG_60">
        <source>Text (OCR, Both Sides)</source>
        <translation>Text (OCR, Both Sides)</translation>
    </message>
    <message id="IDS_ADF2_MSG_5">
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message id="IDS_AUTOSCAN1_MSG1">
        <source>Place the documents on the platen or load them into the document feeder.</source>
        <translation>Place the documents on the platen or load them into the document feeder.</translation>
    </message>
    <message id="IDS_AUTOSCAN1_MSG2">
        <source>Place the documents or photos and click Scan: their type and settings are chosen for you.</source>
        <translation>Place the documents or photos and click Scan: their type and settings are chosen for you.</translation>
    </message>
    <message id="IDS_AUTO_MSG_1">
        <source>With Auto, each page is saved as PDF or JPEG, whichever suits its content.</source>
        <translation>With Auto, each page is saved as PDF or JPEG, whichever suits its content.</translation>
    </message>
    <message id="IDS_CARD1_MSG_1">
        <source>Choose the order of the pictures</source>
        <translation>Choose the order of the pictures</translation>
    </message>
    <message id="IDS_CARD1_MSG_6">
        <source>By Name</source>
        <translation>By Name</translation>
    </message>
    <message id="IDS_CARD1_MSG_9">
        <source>By Date</source>
        <translation>By Date</translation>
    </message>
    <message id="IDS_CARD2_MSG_1">
        <source>Choose the order of the pictures</source>
        <translation>Choose the order of the pictures</translation>
    </message>
    <message id="IDS_CATEGORY_MSG_1">
        <source>Categories</source>
        <translation>Categories</translation>
    </message>
    <message id="IDS_CATEGORY_MSG_12">
        <source>By Category</source>
        <translation>By Category</translation>
    </message>
    <message id="IDS_COMMON_OK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="IDS_CUSTOM1_MSG_1">
        <source>Not set</source>
        <translation>Not set</translation>
    </message>
    <message id="IDS_CUSTOM1_MSG_9">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="IDS_DLG2_MSG_1">
        <source>You can make a PDF file of several pages with the buttons on the scanner.</source>
        <translation>You can make a PDF file of several pages with the buttons on the scanner.</translation>
    </message>
    <message id="IDS_DLG2_MSG_10">
        <source>Do not show this message again</source>
        <translation>Do not show this message again</translation>
    </message>
    <message id="IDS_DLG2_MSG_11">
        <source>START button</source>
        <translation>START button</translation>
    </message>
    <message id="IDS_DLG2_MSG_12">
        <source>Press START to scan each page of the PDF file.</source>
        <translation>Press START to scan each page of the PDF file.</translation>
    </message>
    <message id="IDS_DLG2_MSG_2">
        <source>COLOR button</source>
        <translation>COLOR button</translation>
    </message>
    <message id="IDS_DLG2_MSG_3">
        <source>BLACK &amp; WHITE button</source>
        <translation>BLACK &amp; WHITE button</translation>
    </message>
    <message id="IDS_DLG2_MSG_4">
        <source>CUSTOM button</source>
        <translation>CUSTOM button</translation>
    </message>
    <message id="IDS_DLG2_MSG_5">
        <source>1. Press the button of the task to scan the first page.</source>
        <translation>1. Press the button of the task to scan the first page.</translation>
    </message>
    <message id="IDS_DLG2_MSG_6">
        <source>2. Place the next page and press the same button again.</source>
        <translation>2. Place the next page and press the same button again.</translation>
    </message>
    <message id="IDS_DLG2_MSG_7">
        <source>3. Repeat until all pages are scanned.</source>
        <translation>3. Repeat until all pages are scanned.</translation>
    </message>
    <message id="IDS_DLG2_MSG_8">
        <source>FINISH button</source>
        <translation>FINISH button</translation>
    </message>
    <message id="IDS_DLG2_MSG_9">
        <source>Press FINISH when all pages are scanned, and the PDF file is saved.</source>
        <translation>Press FINISH when all pages are scanned, and the PDF file is saved.</translation>
    </message>
    <message id="IDS_DLG3_MSG_1">
        <source>Press the CUSTOM button to scan with the settings you saved for it. Press it again for each further page.</source>
        <translation>Press the CUSTOM button to scan with the settings you saved for it. Press it again for each further page.</translation>
    </message>
    <message id="IDS_DLG5_MSG_1">
        <source>Pages scanned: %1</source>
        <translation>Pages scanned: %1</translation>
    </message>
    <message id="IDS_DLG5_MSG_2">
        <source>Place the next page and click Next Page,</source>
        <translation>Place the next page and click Next Page,</translation>
    </message>
    <message id="IDS_DLG5_MSG_3">
        <source>or click Finish to save the PDF file.</source>
        <translation>or click Finish to save the PDF file.</translation>
    </message>
    <message id="IDS_DLG5_MSG_4">
        <source>That device button does not belong to this task. Use the buttons of this window.</source>
        <translation>That device button does not belong to this task. Use the buttons of this window.</translation>
    </message>
    <message id="IDS_DLG5_MSG_5">
        <source>Next Page</source>
        <translation>Next Page</translation>
    </message>
    <message id="IDS_DLG5_MSG_6">
        <source>Finish</source>
        <translation>Finish</translation>
    </message>
    <message id="IDS_DLG6_MSG_2">
        <source>JPEG/Exif</source>
        <translation>JPEG/Exif</translation>
    </message>
    <message id="IDS_ERROR10_MSG_1">
        <source>The help could not be opened.</source>
        <translation>The help could not be opened.</translation>
    </message>
    <message id="IDS_ERROR12_MSG_2">
        <source>The scanner could not be reached. Check that it is turned on and connected, and that no other application is using it.</source>
        <translation>The scanner could not be reached. Check that it is turned on and connected, and that no other application is using it.</translation>
    </message>
    <message id="IDS_ERROR12_MSG_3">
        <source>The scanner driver could not be started. Check the scanner and try again.</source>
        <translation>The scanner driver could not be started. Check the scanner and try again.</translation>
    </message>
    <message id="IDS_ERROR12_MSG_4">
        <source>The paper is jammed. Remove the jammed paper, then scan again.</source>
        <translation>The paper is jammed. Remove the jammed paper, then scan again.</translation>
    </message>
    <message id="IDS_ERROR12_MSG_5">
        <source>The scanner's cover is open. Close the cover, then scan again.</source>
        <translation>The scanner's cover is open. Close the cover, then scan again.</translation>
    </message>
    <message id="IDS_ERROR12_MSG_7">
        <source>The scanner reported an error. Check the scanner's display, clear the problem and try again.</source>
        <translation>The scanner reported an error. Check the scanner's display, clear the problem and try again.</translation>
    </message>
    <message id="IDS_ERROR12_MSG_8">
        <source>%1 may not be able to print on this paper size. Hand the pictures to %2 anyway?</source>
        <translation>%1 may not be able to print on this paper size. Hand the pictures to %2 anyway?</translation>
    </message>
    <message id="IDS_ERROR13_MSG_1">
        <source>The folder path is too long. Choose a folder with a shorter path.</source>
        <translation>The folder path is too long. Choose a folder with a shorter path.</translation>
    </message>
    <message id="IDS_ERROR13_MSG_2">
        <source>The picture is too large to save as PICT. Lower the resolution or choose another file type.</source>
        <translation>The picture is too large to save as PICT. Lower the resolution or choose another file type.</translation>
    </message>
    <message id="IDS_ERROR14_MSG_2">
        <source>Processing the scanned pages...</source>
        <translation>Processing the scanned pages...</translation>
    </message>
    <message id="IDS_ERROR15_MSG_1">
        <source>%1 could not show the scanned pictures now. Close any open dialogs in %1 and try again.</source>
        <translation>%1 could not show the scanned pictures now. Close any open dialogs in %1 and try again.</translation>
    </message>
    <message id="IDS_ERROR17_MSG_1">
        <source>The front and back sides do not have the same number of pages.</source>
        <translation>The front and back sides do not have the same number of pages.</translation>
    </message>
    <message id="IDS_ERROR17_MSG_2">
        <source>Keep the Pages</source>
        <translation>Keep the Pages</translation>
    </message>
    <message id="IDS_ERROR17_MSG_3">
        <source>Discard This Side</source>
        <translation>Discard This Side</translation>
    </message>
    <message id="IDS_ERROR18_MSG_1">
        <source>Going back discards the picture scanned in this step. Go back?</source>
        <translation>Going back discards the picture scanned in this step. Go back?</translation>
    </message>
    <message id="IDS_ERROR19_MSG_1">
        <source>Stop stitching? The scanned pictures will be deleted.</source>
        <translation>Stop stitching? The scanned pictures will be deleted.</translation>
    </message>
    <message id="IDS_ERROR1_MSG_1">
        <source>There is not enough free space on the system disk to start %1. Free at least 200 MB and try again.</source>
        <translation>There is not enough free space on the system disk to start %1. Free at least 200 MB and try again.</translation>
    </message>
    <message id="IDS_ERROR1_MSG_2">
        <source>There is not enough memory, or the disk is no longer available. Close other applications or reconnect the disk, then try again.</source>
        <translation>There is not enough memory, or the disk is no longer available. Close other applications or reconnect the disk, then try again.</translation>
    </message>
    <message id="IDS_ERROR1_MSG_3">
        <source>%1 could not read its device information. Reinstall %2 and try again.</source>
        <translation>%1 could not read its device information. Reinstall %2 and try again.</translation>
    </message>
    <message id="IDS_ERROR1_MSG_4">
        <source>The file could not be saved.</source>
        <translation>The file could not be saved.</translation>
    </message>
    <message id="IDS_ERROR1_MSG_7">
        <source>%1 is already running in another user's session. Quit %2 there and try again.</source>
        <translation>%1 is already running in another user's session. Quit %2 there and try again.</translation>
    </message>
    <message id="IDS_ERROR1_MSG_9">
        <source>%1 needs a screen set to thousands of colours or more.</source>
        <translation>%1 needs a screen set to thousands of colours or more.</translation>
    </message>
    <message id="IDS_ERROR23_MSG_1">
        <source>The installed media components (version %1) are too old for %2. Install version 6.4.0 or later.</source>
        <translation>The installed media components (version %1) are too old for %2. Install version 6.4.0 or later.</translation>
    </message>
    <message id="IDS_ERROR24_MSG_2">
        <source>Text can be read from at most %1 files at a time. Select fewer files and try again.</source>
        <translation>Text can be read from at most %1 files at a time. Select fewer files and try again.</translation>
    </message>
    <message id="IDS_ERROR25_MSG_1">
        <source>No supported device was found. These devices are supported:</source>
        <translation>No supported device was found. These devices are supported:</translation>
    </message>
    <message id="IDS_ERROR25_MSG_2">
        <source>Install the driver of one of these devices and start the application again.</source>
        <translation>Install the driver of one of these devices and start the application again.</translation>
    </message>
    <message id="IDS_ERROR26_MSG1">
        <source>The scanner is busy. Wait until it has finished, then try again.</source>
        <translation>The scanner is busy. Wait until it has finished, then try again.</translation>
    </message>
    <message id="IDS_ERROR2_MSG_1">
        <source>No supported device was found. Check that the scanner or printer driver is installed.</source>
        <translation>No supported device was found. Check that the scanner or printer driver is installed.</translation>
    </message>
    <message id="IDS_ERROR2_MSG_2">
        <source>Scanning...</source>
        <translation>Scanning...</translation>
    </message>
    <message id="IDS_ERROR2_MSG_3">
        <source>Scanning failed. Check the connection to the scanner and try again.</source>
        <translation>Scanning failed. Check the connection to the scanner and try again.</translation>
    </message>
    <message id="IDS_ERROR2_MSG_4">
        <source>There is no document in the document feeder. Load the documents and try again.</source>
        <translation>There is no document in the document feeder. Load the documents and try again.</translation>
    </message>
    <message id="IDS_ERROR2_MSG_5">
        <source>The scanned pictures have not been saved. Discard them and go on?</source>
        <translation>The scanned pictures have not been saved. Discard them and go on?</translation>
    </message>
    <message id="IDS_ERROR3_MSG_2">
        <source>The memory card could not be read. Check that it is inserted correctly.</source>
        <translation>The memory card could not be read. Check that it is inserted correctly.</translation>
    </message>
    <message id="IDS_ERROR4_MSG_11">
        <source>This name cannot be used. A name must not contain "/" or ":", must not begin with a period and must not be in use already.</source>
        <translation>This name cannot be used. A name must not contain "/" or ":", must not begin with a period and must not be in use already.</translation>
    </message>
    <message id="IDS_ERROR4_MSG_3">
        <source>You do not have permission to save in this location. Choose another folder.</source>
        <translation>You do not have permission to save in this location. Choose another folder.</translation>
    </message>
    <message id="IDS_ERROR4_MSG_7">
        <source>There is not enough free space on the disk. Delete files you no longer need and try again.</source>
        <translation>There is not enough free space on the disk. Delete files you no longer need and try again.</translation>
    </message>
    <message id="IDS_ERROR4_MSG_8">
        <source>The disk or folder is locked. Choose a folder you can write to.</source>
        <translation>The disk or folder is locked. Choose a folder you can write to.</translation>
    </message>
    <message id="IDS_ERROR6_MSG_1">
        <source>No printer is set up. Install the printer driver and add the printer, then try again.</source>
        <translation>No printer is set up. Install the printer driver and add the printer, then try again.</translation>
    </message>
    <message id="IDS_ERROR7_MSG_1">
        <source>The application to open the pictures with is not known. Choose an application in the settings.</source>
        <translation>The application to open the pictures with is not known. Choose an application in the settings.</translation>
    </message>
    <message id="IDS_ERROR7_MSG_30">
        <source>%1 is not installed or has been moved. Install %1 and try again.</source>
        <translation>%1 is not installed or has been moved. Install %1 and try again.</translation>
    </message>
    <message id="IDS_ERROR8_MSG_1">
        <source>The file could not be found. It may have been moved or deleted.</source>
        <translation>The file could not be found. It may have been moved or deleted.</translation>
    </message>
    <message id="IDS_ERROR9_MSG_10">
        <source>The folder could not be found. Choose another folder.</source>
        <translation>The folder could not be found. Choose another folder.</translation>
    </message>
    <message id="IDS_ERROR9_MSG_12">
        <source>This version of %1 cannot be used here. Install the latest version of %2.</source>
        <translation>This version of %1 cannot be used here. Install the latest version of %2.</translation>
    </message>
    <message id="IDS_ERROR9_MSG_4">
        <source>%1 can only open JPEG files. Choose JPEG as the file type.</source>
        <translation>%1 can only open JPEG files. Choose JPEG as the file type.</translation>
    </message>
    <message id="IDS_ERROR9_MSG_7">
        <source>This version of the operating system is not supported. Update the system and try again.</source>
        <translation>This version of the operating system is not supported. Update the system and try again.</translation>
    </message>
    <message id="IDS_ERROR9_MSG_8">
        <source>The file name is too long. Use at most %1 characters.</source>
        <translation>The file name is too long. Use at most %1 characters.</translation>
    </message>
    <message id="IDS_ERROR9_MSG_9">
        <source>Enter a file name.</source>
        <translation>Enter a file name.</translation>
    </message>
    <message id="IDS_EXIF_MSG_1">
        <source>Exif Settings</source>
        <translation>Exif Settings</translation>
    </message>
    <message id="IDS_FILM1_MSG_10">
        <source>Document mat</source>
        <translation>Document mat</translation>
    </message>
    <message id="IDS_FILM1_MSG_11">
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message id="IDS_FILM1_MSG_12">
        <source>Close the lid.</source>
        <translation>Close the lid.</translation>
    </message>
    <message id="IDS_FILM1_MSG_13">
        <source>To scan film, choose Film scan instead.</source>
        <translation>To scan film, choose Film scan instead.</translation>
    </message>
    <message id="IDS_FILM1_MSG_2">
        <source>Place the film on the platen, choose the film type and click Scan.</source>
        <translation>Place the film on the platen, choose the film type and click Scan.</translation>
    </message>
    <message id="IDS_FILM1_MSG_4">
        <source>Auto Detect</source>
        <translation>Auto Detect</translation>
    </message>
    <message id="IDS_FILM1_MSG_5">
        <source>Color Negative Film</source>
        <translation>Color Negative Film</translation>
    </message>
    <message id="IDS_FILM1_MSG_50">
        <source>Black and White Negative Film</source>
        <translation>Black and White Negative Film</translation>
    </message>
    <message id="IDS_FILM1_MSG_51">
        <source>Color Positive Film</source>
        <translation>Color Positive Film</translation>
    </message>
    <message id="IDS_FILM1_MSG_52">
        <source>Black and White Positive Film</source>
        <translation>Black and White Positive Film</translation>
    </message>
    <message id="IDS_FILM1_MSG_6">
        <source>Put the film into the film guide and place it on the platen.</source>
        <translation>Put the film into the film guide and place it on the platen.</translation>
    </message>
    <message id="IDS_FILM1_MSG_7">
        <source>Remove the document mat from the inside of the lid.</source>
        <translation>Remove the document mat from the inside of the lid.</translation>
    </message>
    <message id="IDS_FILM1_MSG_8">
        <source>Choose the film type and click Scan.</source>
        <translation>Choose the film type and click Scan.</translation>
    </message>
    <message id="IDS_FILM1_MSG_9">
        <source>Film guide</source>
        <translation>Film guide</translation>
    </message>
    <message id="IDS_GOAL1_MSG_17">
        <source>Disc label printing:</source>
        <translation>Disc label printing:</translation>
    </message>
    <message id="IDS_KEEP1_MSG_1">
        <source>Save the scanned pictures.</source>
        <translation>Save the scanned pictures.</translation>
    </message>
    <message id="IDS_KEEP1_MSG_10">
        <source>TIFF</source>
        <translation>TIFF</translation>
    </message>
    <message id="IDS_KEEP1_MSG_11">
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message id="IDS_KEEP1_MSG_110">
        <source>PDF (Add Page)</source>
        <translation>PDF (Add Page)</translation>
    </message>
    <message id="IDS_KEEP1_MSG_12">
        <source>PDF (Multiple Pages)</source>
        <translation>PDF (Multiple Pages)</translation>
    </message>
    <message id="IDS_KEEP1_MSG_14">
        <source>PICT</source>
        <translation>PICT</translation>
    </message>
    <message id="IDS_KEEP1_MSG_16">
        <source>Save into a subfolder named with today's date</source>
        <translation>Save into a subfolder named with today's date</translation>
    </message>
    <message id="IDS_KEEP1_MSG_23">
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message id="IDS_KEEP2_MSG_2">
        <source>Choose the file type to save as.</source>
        <translation>Choose the file type to save as.</translation>
    </message>
    <message id="IDS_KEEP4_MSG_1">
        <source>Auto Save Settings</source>
        <translation>Auto Save Settings</translation>
    </message>
    <message id="IDS_KEEP6_MSG_1">
        <source>Set on the Device</source>
        <translation>Set on the Device</translation>
    </message>
    <message id="IDS_MAIL1_MSG_1">
        <source>Attach to E-mail</source>
        <translation>Attach to E-mail</translation>
    </message>
    <message id="IDS_MAIL1_MSG_15">
        <source>Small (640 x 480)</source>
        <translation>Small (640 x 480)</translation>
    </message>
    <message id="IDS_MAIL1_MSG_16">
        <source>Medium (800 x 600)</source>
        <translation>Medium (800 x 600)</translation>
    </message>
    <message id="IDS_MAIL1_MSG_17">
        <source>Large (1024 x 768)</source>
        <translation>Large (1024 x 768)</translation>
    </message>
    <message id="IDS_MAINTAB1_MSG_1">
        <source>Scan photos and documents</source>
        <translation>Scan photos and documents</translation>
    </message>
    <message id="IDS_MAINTAB2_MSG_1">
        <source>View and use the pictures on your computer</source>
        <translation>View and use the pictures on your computer</translation>
    </message>
    <message id="IDS_MAINTAB3_MSG_1">
        <source>Scan, save and send with one click</source>
        <translation>Scan, save and send with one click</translation>
    </message>
    <message id="IDS_MAIN_MSG_1">
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message id="IDS_MAIN_MSG_2">
        <source>View &amp; Use</source>
        <translation>View &amp; Use</translation>
    </message>
    <message id="IDS_MAIN_MSG_3">
        <source>One-Click</source>
        <translation>One-Click</translation>
    </message>
    <message id="IDS_MAIN_MSG_4">
        <source>Show this window at startup</source>
        <translation>Show this window at startup</translation>
    </message>
    <message id="IDS_MERGE1_MSG11">
        <source>Swap the two pictures</source>
        <translation>Swap the two pictures</translation>
    </message>
    <message id="IDS_MERGE1_MSG12">
        <source>Turn the selected picture by 180 degrees</source>
        <translation>Turn the selected picture by 180 degrees</translation>
    </message>
    <message id="IDS_MERGE1_MSG_1">
        <source>Stitch Assist: Step %1 of 4</source>
        <translation>Stitch Assist: Step %1 of 4</translation>
    </message>
    <message id="IDS_MERGE1_MSG_10">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="IDS_MERGE1_MSG_2">
        <source>Place the first half of the document on the platen and click Scan.</source>
        <translation>Place the first half of the document on the platen and click Scan.</translation>
    </message>
    <message id="IDS_MERGE1_MSG_3">
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message id="IDS_MERGE1_MSG_4">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="IDS_MERGE1_MSG_5">
        <source>Turn the document around, place the other half on the platen and click Scan.</source>
        <translation>Turn the document around, place the other half on the platen and click Scan.</translation>
    </message>
    <message id="IDS_MERGE1_MSG_6">
        <source>Rotate</source>
        <translation>Rotate</translation>
    </message>
    <message id="IDS_MERGE1_MSG_7">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="IDS_MERGE1_MSG_8">
        <source>Drag the second picture until it lines up with the first, then click Next.</source>
        <translation>Drag the second picture until it lines up with the first, then click Next.</translation>
    </message>
    <message id="IDS_MERGE1_MSG_9">
        <source>Adjust the trimming frame, then click Save.</source>
        <translation>Adjust the trimming frame, then click Save.</translation>
    </message>
    <message id="IDS_OCR_MSG_1">
        <source>Text cannot be read from some pages: they are larger than 10500 pixels or have an unsupported resolution. Scan at 300 or 600 dpi.</source>
        <translation>Text cannot be read from some pages: they are larger than 10500 pixels or have an unsupported resolution. Scan at 300 or 600 dpi.</translation>
    </message>
    <message id="IDS_ONECLICK_DLG_MSG_12">
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message id="IDS_ONECLICK_DLG_MSG_13">
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
    <message id="IDS_ONECLICK_DLG_MSG_15">
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message id="IDS_ONECLICK_DLG_MSG_18">
        <source>Color Negative Film</source>
        <translation>Color Negative Film</translation>
    </message>
    <message id="IDS_ONECLICK_DLG_MSG_19">
        <source>Color Positive Film</source>
        <translation>Color Positive Film</translation>
    </message>
    <message id="IDS_ONECLICK_DLG_MSG_20">
        <source>Film (Auto Detect)</source>
        <translation>Film (Auto Detect)</translation>
    </message>
    <message id="IDS_ONECLICK_DLG_MSG_33">
        <source>Defaults</source>
        <translation>Defaults</translation>
    </message>
    <message id="IDS_ONECLICK_DLG_MSG_39">
        <source>Picture size for e-mail:</source>
        <translation>Picture size for e-mail:</translation>
    </message>
    <message id="IDS_ONECLICK_DLG_MSG_40">
        <source>Original size</source>
        <translation>Original size</translation>
    </message>
    <message id="IDS_ONECLICK_DLG_MSG_80">
        <source>Settings...</source>
        <translation>Settings...</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_21">
        <source>Settings Made on the Device</source>
        <translation>Settings Made on the Device</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_34">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_51">
        <source>Start scanning at once</source>
        <translation>Start scanning at once</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_52">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_53">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_54">
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_55">
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_56">
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_57">
        <source>Film</source>
        <translation>Film</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_58">
        <source>OCR</source>
        <translation>OCR</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_59">
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_60">
        <source>Scan 1</source>
        <translation>Scan 1</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_61">
        <source>Scan 2</source>
        <translation>Scan 2</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_63">
        <source>scanning and saving</source>
        <translation>scanning and saving</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_66">
        <source>Auto Scan</source>
        <translation>Auto Scan</translation>
    </message>
    <message id="IDS_ONECLICK_MSG_69">
        <source>Auto Scan</source>
        <translation>Auto Scan</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_1">
        <source>Folder for temporary files:</source>
        <translation>Folder for temporary files:</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_10">
        <source>COPY button:</source>
        <translation>COPY button:</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_11">
        <source>E-MAIL button:</source>
        <translation>E-MAIL button:</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_12">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_13">
        <source>Browse...</source>
        <translation>Browse...</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_14">
        <source>Scanner Button Settings</source>
        <translation>Scanner Button Settings</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_16">
        <source>Film</source>
        <translation>Film</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_19">
        <source>Document (Feeder, One Side or Auto)</source>
        <translation>Document (Feeder, One Side or Auto)</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_20">
        <source>Document (Feeder, Both Sides)</source>
        <translation>Document (Feeder, Both Sides)</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_21">
        <source>Document (Feeder, One Side)</source>
        <translation>Document (Feeder, One Side)</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_23">
        <source>OCR Language...</source>
        <translation>OCR Language...</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_24">
        <source>High-speed transfer compresses the scanned data, so picture quality may be slightly lower. Turn it on?</source>
        <translation>High-speed transfer compresses the scanned data, so picture quality may be slightly lower. Turn it on?</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_27">
        <source>Choose the language of your documents for text recognition.</source>
        <translation>Choose the language of your documents for text recognition.</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_3">
        <source>Use high-speed transfer over the network</source>
        <translation>Use high-speed transfer over the network</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_4">
        <source>Select event:</source>
        <translation>Select event:</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_6">
        <source>Settings for the second set of device buttons</source>
        <translation>Settings for the second set of device buttons</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_7">
        <source>Close the main window when a task started from a device button has finished</source>
        <translation>Close the main window when a task started from a device button has finished</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_8">
        <source>SCAN button:</source>
        <translation>SCAN button:</translation>
    </message>
    <message id="IDS_PREFERNCE_MSG_9">
        <source>PDF button:</source>
        <translation>PDF button:</translation>
    </message>
    <message id="IDS_QLORA_MSG_105">
        <source>Pictures wider than %1 pixels cannot be saved as PDF. Lower the resolution or the scan size.</source>
        <translation>Pictures wider than %1 pixels cannot be saved as PDF. Lower the resolution or the scan size.</translation>
    </message>
    <message id="IDS_QLORA_MSG_109">
        <source>Pictures of %1 x %2 pixels or more cannot be processed, so the scanned pages were discarded. Lower the resolution or the scan size and scan again.</source>
        <translation>Pictures of %1 x %2 pixels or more cannot be processed, so the scanned pages were discarded. Lower the resolution or the scan size and scan again.</translation>
    </message>
    <message id="IDS_QLORA_MSG_133">
        <source>There is less than 850 MB of free space on the disk, so scanning may fail. Scan anyway?</source>
        <translation>There is less than 850 MB of free space on the disk, so scanning may fail. Scan anyway?</translation>
    </message>
    <message id="IDS_QLORA_MSG_134">
        <source>%1 cannot be used with this version of %2.</source>
        <translation>%1 cannot be used with this version of %2.</translation>
    </message>
    <message id="IDS_QLORA_MSG_15">
        <source>Pictures are being saved. Wait until saving has finished.</source>
        <translation>Pictures are being saved. Wait until saving has finished.</translation>
    </message>
    <message id="IDS_QLORA_MSG_17">
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message id="IDS_QLORA_MSG_18">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="IDS_QLORA_MSG_20">
        <source>Show this window each time the application starts.</source>
        <translation>Show this window each time the application starts.</translation>
    </message>
    <message id="IDS_QLORA_MSG_21">
        <source>Start scanning as soon as you click a task, without showing its settings first.</source>
        <translation>Start scanning as soon as you click a task, without showing its settings first.</translation>
    </message>
    <message id="IDS_QLORA_MSG_22">
        <source>Switch to the compact window.</source>
        <translation>Switch to the compact window.</translation>
    </message>
    <message id="IDS_QLORA_MSG_23">
        <source>Switch to the full window.</source>
        <translation>Switch to the full window.</translation>
    </message>
    <message id="IDS_QLORA_MSG_24">
        <source>Pressing this button on the device starts this task.</source>
        <translation>Pressing this button on the device starts this task.</translation>
    </message>
    <message id="IDS_QLORA_MSG_3">
        <source>This device button already starts another task. Choose a different task.</source>
        <translation>This device button already starts another task. Choose a different task.</translation>
    </message>
    <message id="IDS_QLORA_MSG_56">
        <source>Compresses scanned data on the network: faster, with slightly lower picture quality.</source>
        <translation>Compresses scanned data on the network: faster, with slightly lower picture quality.</translation>
    </message>
    <message id="IDS_QLORA_MSG_57">
        <source>Choose the task that the COPY button starts.</source>
        <translation>Choose the task that the COPY button starts.</translation>
    </message>
    <message id="IDS_QLORA_MSG_58">
        <source>Choose the task that the SCAN button starts.</source>
        <translation>Choose the task that the SCAN button starts.</translation>
    </message>
    <message id="IDS_QLORA_MSG_59">
        <source>Choose the task that the E-MAIL button starts.</source>
        <translation>Choose the task that the E-MAIL button starts.</translation>
    </message>
    <message id="IDS_QLORA_MSG_60">
        <source>Choose the task that the PDF button starts.</source>
        <translation>Choose the task that the PDF button starts.</translation>
    </message>
    <message id="IDS_QLORA_MSG_61">
        <source>Closes the main window after a task you started with a button on the device.</source>
        <translation>Closes the main window after a task you started with a button on the device.</translation>
    </message>
    <message id="IDS_QLORA_MSG_62">
        <source>Choose the folder that holds temporary files while scanning.</source>
        <translation>Choose the folder that holds temporary files while scanning.</translation>
    </message>
    <message id="IDS_QLORA_MSG_81">
        <source>Choose the size of the document to scan.</source>
        <translation>Choose the size of the document to scan.</translation>
    </message>
    <message id="IDS_QLORA_MSG_82">
        <source>Choose the scan resolution.</source>
        <translation>Choose the scan resolution.</translation>
    </message>
    <message id="IDS_QLORA_MSG_83">
        <source>Enter the name of the saved files; a number is added to each.</source>
        <translation>Enter the name of the saved files; a number is added to each.</translation>
    </message>
    <message id="IDS_QLORA_MSG_85">
        <source>Puts each day's scans into their own dated subfolder of the save folder.</source>
        <translation>Puts each day's scans into their own dated subfolder of the save folder.</translation>
    </message>
    <message id="IDS_QLORA_MSG_88">
        <source>Restore the default tasks of all device buttons.</source>
        <translation>Restore the default tasks of all device buttons.</translation>
    </message>
    <message id="IDS_QLORA_MSG_90">
        <source>Set the options of the chosen file type.</source>
        <translation>Set the options of the chosen file type.</translation>
    </message>
    <message id="IDS_QLORA_MSG_91">
        <source>Choose the folder where the scanned pictures are saved.</source>
        <translation>Choose the folder where the scanned pictures are saved.</translation>
    </message>
    <message id="IDS_QLORA_MSG_96">
        <source>Choose the size of pictures attached to e-mail.</source>
        <translation>Choose the size of pictures attached to e-mail.</translation>
    </message>
    <message id="IDS_READ1_MSG_10">
        <source>4 x 6 in (10 x 15 cm)</source>
        <translation>4 x 6 in (10 x 15 cm)</translation>
    </message>
    <message id="IDS_READ1_MSG_11">
        <source>L (89 x 127 mm)</source>
        <translation>L (89 x 127 mm)</translation>
    </message>
    <message id="IDS_READ1_MSG_12">
        <source>Credit Card (54 x 86 mm)</source>
        <translation>Credit Card (54 x 86 mm)</translation>
    </message>
    <message id="IDS_READ1_MSG_13">
        <source>Wallet (2.5 x 3.5 in)</source>
        <translation>Wallet (2.5 x 3.5 in)</translation>
    </message>
    <message id="IDS_READ1_MSG_14">
        <source>Square (127 x 127 mm)</source>
        <translation>Square (127 x 127 mm)</translation>
    </message>
    <message id="IDS_READ1_MSG_15">
        <source>5 x 7 in (13 x 18 cm)</source>
        <translation>5 x 7 in (13 x 18 cm)</translation>
    </message>
    <message id="IDS_READ1_MSG_16">
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message id="IDS_READ1_MSG_17">
        <source>A5</source>
        <translation>A5</translation>
    </message>
    <message id="IDS_READ1_MSG_18">
        <source>8 x 10 in</source>
        <translation>8 x 10 in</translation>
    </message>
    <message id="IDS_READ1_MSG_19">
        <source>B5</source>
        <translation>B5</translation>
    </message>
    <message id="IDS_READ1_MSG_2">
        <source>Document type:</source>
        <translation>Document type:</translation>
    </message>
    <message id="IDS_READ1_MSG_20">
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message id="IDS_READ1_MSG_21">
        <source>Postcard (100 x 148 mm)</source>
        <translation>Postcard (100 x 148 mm)</translation>
    </message>
    <message id="IDS_READ1_MSG_22">
        <source>Index Card (3 x 5 in)</source>
        <translation>Index Card (3 x 5 in)</translation>
    </message>
    <message id="IDS_READ1_MSG_23">
        <source>Legal</source>
        <translation>Legal</translation>
    </message>
    <message id="IDS_READ1_MSG_24">
        <source>B4</source>
        <translation>B4</translation>
    </message>
    <message id="IDS_READ1_MSG_25">
        <source>Whole Platen</source>
        <translation>Whole Platen</translation>
    </message>
    <message id="IDS_READ1_MSG_26">
        <source>Auto Detect</source>
        <translation>Auto Detect</translation>
    </message>
    <message id="IDS_READ1_MSG_27">
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message id="IDS_READ1_MSG_271">
        <source>A3 Extra (Two Scans)</source>
        <translation>A3 Extra (Two Scans)</translation>
    </message>
    <message id="IDS_READ1_MSG_272">
        <source>A3</source>
        <translation>A3</translation>
    </message>
    <message id="IDS_READ1_MSG_273">
        <source>12 x 18 in</source>
        <translation>12 x 18 in</translation>
    </message>
    <message id="IDS_READ1_MSG_274">
        <source>11 x 17 in (Tabloid)</source>
        <translation>11 x 17 in (Tabloid)</translation>
    </message>
    <message id="IDS_READ1_MSG_41">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="IDS_READ1_MSG_42">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="IDS_READ1_MSG_44">
        <source> (%1 x %2 %3)</source>
        <translation> (%1 x %2 %3)</translation>
    </message>
    <message id="IDS_READ1_MSG_9">
        <source>Business Card (55 x 91 mm)</source>
        <translation>Business Card (55 x 91 mm)</translation>
    </message>
    <message id="IDS_READ2_MSG_8">
        <source>Choose the type of film.</source>
        <translation>Choose the type of film.</translation>
    </message>
    <message id="IDS_READ3_MSG_1">
        <source>Auto (Multiple Documents)</source>
        <translation>Auto (Multiple Documents)</translation>
    </message>
    <message id="IDS_SAVEPDF_MSG_1">
        <source>Save the scanned pictures as a PDF file.</source>
        <translation>Save the scanned pictures as a PDF file.</translation>
    </message>
    <message id="IDS_SCAN1_MSG_10">
        <source>Choose the document type and the scan settings.</source>
        <translation>Choose the document type and the scan settings.</translation>
    </message>
    <message id="IDS_SCAN1_MSG_11">
        <source>Click Scan.</source>
        <translation>Click Scan.</translation>
    </message>
    <message id="IDS_SCAN1_MSG_12">
        <source>Place</source>
        <translation>Place</translation>
    </message>
    <message id="IDS_SCAN1_MSG_13">
        <source>Choose</source>
        <translation>Choose</translation>
    </message>
    <message id="IDS_SCAN1_MSG_14">
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message id="IDS_SCAN1_MSG_15">
        <source>Select the pictures you want, then choose what to do with them.</source>
        <translation>Select the pictures you want, then choose what to do with them.</translation>
    </message>
    <message id="IDS_SCAN1_MSG_2">
        <source>Place the document on the platen, choose its type and click Scan.</source>
        <translation>Place the document on the platen, choose its type and click Scan.</translation>
    </message>
    <message id="IDS_SCAN1_MSG_4">
        <source>Color Photo</source>
        <translation>Color Photo</translation>
    </message>
    <message id="IDS_SCAN1_MSG_5">
        <source>Black and White Photo</source>
        <translation>Black and White Photo</translation>
    </message>
    <message id="IDS_SCAN1_MSG_6">
        <source>Color Document</source>
        <translation>Color Document</translation>
    </message>
    <message id="IDS_SCAN1_MSG_7">
        <source>Black and White Document</source>
        <translation>Black and White Document</translation>
    </message>
    <message id="IDS_SCAN1_MSG_8">
        <source>Text (OCR)</source>
        <translation>Text (OCR)</translation>
    </message>
    <message id="IDS_SCAN1_MSG_80">
        <source>Magazine (Color)</source>
        <translation>Magazine (Color)</translation>
    </message>
    <message id="IDS_SCAN1_MSG_9">
        <source>Place the document face down on the platen.</source>
        <translation>Place the document face down on the platen.</translation>
    </message>
    <message id="IDS_SCAN2_MSG_1">
        <source>Trim the picture</source>
        <translation>Trim the picture</translation>
    </message>
    <message id="IDS_SCAN2_MSG_12">
        <source>Scan this half of the document</source>
        <translation>Scan this half of the document</translation>
    </message>
    <message id="IDS_SCAN2_MSG_15">
        <source>View the picture enlarged</source>
        <translation>View the picture enlarged</translation>
    </message>
    <message id="IDS_SCAN2_MSG_18">
        <source>Smaller thumbnails</source>
        <translation>Smaller thumbnails</translation>
    </message>
    <message id="IDS_SCAN2_MSG_19">
        <source>Change the size of the thumbnails</source>
        <translation>Change the size of the thumbnails</translation>
    </message>
    <message id="IDS_SCAN2_MSG_2">
        <source>Rotate 90 degrees to the right</source>
        <translation>Rotate 90 degrees to the right</translation>
    </message>
    <message id="IDS_SCAN2_MSG_20">
        <source>Larger thumbnails</source>
        <translation>Larger thumbnails</translation>
    </message>
    <message id="IDS_SCAN2_MSG_3">
        <source>Rotate 90 degrees to the left</source>
        <translation>Rotate 90 degrees to the left</translation>
    </message>
    <message id="IDS_SCAN2_MSG_4">
        <source>Flip horizontally</source>
        <translation>Flip horizontally</translation>
    </message>
    <message id="IDS_SERIES1_MSG_2">
        <source>Scan more pictures?</source>
        <translation>Scan more pictures?</translation>
    </message>
    <message id="IDS_SERIES1_MSG_3">
        <source>Scan More</source>
        <translation>Scan More</translation>
    </message>
    <message id="IDS_SERIES1_MSG_4">
        <source>Finish</source>
        <translation>Finish</translation>
    </message>
    <message id="IDS_SET1_MSG_10">
        <source>Photo editing:</source>
        <translation>Photo editing:</translation>
    </message>
    <message id="IDS_SET1_MSG_11">
        <source>Text recognition (OCR):</source>
        <translation>Text recognition (OCR):</translation>
    </message>
    <message id="IDS_SET1_MSG_12">
        <source>E-mail:</source>
        <translation>E-mail:</translation>
    </message>
    <message id="IDS_SET1_MSG_120">
        <source>PDF viewer:</source>
        <translation>PDF viewer:</translation>
    </message>
    <message id="IDS_SET1_MSG_13">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="IDS_SET1_MSG_14">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="IDS_SET1_MSG_15">
        <source>Settings for %1.</source>
        <translation>Settings for %1.</translation>
    </message>
    <message id="IDS_SET1_MSG_2">
        <source>General</source>
        <translation>General</translation>
    </message>
    <message id="IDS_SET1_MSG_21">
        <source>Settings for the selected operation</source>
        <translation>Settings for the selected operation</translation>
    </message>
    <message id="IDS_SET1_MSG_22">
        <source>Operation</source>
        <translation>Operation</translation>
    </message>
    <message id="IDS_SET1_MSG_23">
        <source>Save Settings</source>
        <translation>Save Settings</translation>
    </message>
    <message id="IDS_SET1_MSG_24">
        <source>Save automatically</source>
        <translation>Save automatically</translation>
    </message>
    <message id="IDS_SET1_MSG_240">
        <source>Save in:</source>
        <translation>Save in:</translation>
    </message>
    <message id="IDS_SET1_MSG_241">
        <source>File name:</source>
        <translation>File name:</translation>
    </message>
    <message id="IDS_SET1_MSG_242">
        <source>Save as type:</source>
        <translation>Save as type:</translation>
    </message>
    <message id="IDS_SET1_MSG_25">
        <source>Ask where to save after scanning</source>
        <translation>Ask where to save after scanning</translation>
    </message>
    <message id="IDS_SET1_MSG_26">
        <source>Scan Settings</source>
        <translation>Scan Settings</translation>
    </message>
    <message id="IDS_SET1_MSG_27">
        <source>Film type:</source>
        <translation>Film type:</translation>
    </message>
    <message id="IDS_SET1_MSG_28">
        <source>Scan resolution:</source>
        <translation>Scan resolution:</translation>
    </message>
    <message id="IDS_SET1_MSG_29">
        <source>Document size:</source>
        <translation>Document size:</translation>
    </message>
    <message id="IDS_SET1_MSG_3">
        <source>Product name:</source>
        <translation>Product name:</translation>
    </message>
    <message id="IDS_SET1_MSG_30">
        <source>Choose what happens when you start a scan from the device's panel.</source>
        <translation>Choose what happens when you start a scan from the device's panel.</translation>
    </message>
    <message id="IDS_SET1_MSG_300">
        <source>Network Scanner Selector...</source>
        <translation>Network Scanner Selector...</translation>
    </message>
    <message id="IDS_SET1_MSG_32">
        <source>Details...</source>
        <translation>Details...</translation>
    </message>
    <message id="IDS_SET1_MSG_33">
        <source>Attach the scanned pictures to a new message in:</source>
        <translation>Attach the scanned pictures to a new message in:</translation>
    </message>
    <message id="IDS_SET1_MSG_36">
        <source>Film type:</source>
        <translation>Film type:</translation>
    </message>
    <message id="IDS_SET1_MSG_37">
        <source>Scan resolution:</source>
        <translation>Scan resolution:</translation>
    </message>
    <message id="IDS_SET1_MSG_38">
        <source>Open the saved pictures with:</source>
        <translation>Open the saved pictures with:</translation>
    </message>
    <message id="IDS_SET1_MSG_39">
        <source>Application:</source>
        <translation>Application:</translation>
    </message>
    <message id="IDS_SET1_MSG_4">
        <source>Save in:</source>
        <translation>Save in:</translation>
    </message>
    <message id="IDS_SET1_MSG_42">
        <source>Save (Platen)</source>
        <translation>Save (Platen)</translation>
    </message>
    <message id="IDS_SET1_MSG_43">
        <source>Save as PDF (Platen)</source>
        <translation>Save as PDF (Platen)</translation>
    </message>
    <message id="IDS_SET1_MSG_44">
        <source>Attach to E-mail (Platen)</source>
        <translation>Attach to E-mail (Platen)</translation>
    </message>
    <message id="IDS_SET1_MSG_45">
        <source>Open with Application (Platen)</source>
        <translation>Open with Application (Platen)</translation>
    </message>
    <message id="IDS_SET1_MSG_46">
        <source>Film</source>
        <translation>Film</translation>
    </message>
    <message id="IDS_SET1_MSG_461">
        <source>Save (Feeder, One Side)</source>
        <translation>Save (Feeder, One Side)</translation>
    </message>
    <message id="IDS_SET1_MSG_462">
        <source>Save (Feeder, Both Sides)</source>
        <translation>Save (Feeder, Both Sides)</translation>
    </message>
    <message id="IDS_SET1_MSG_463">
        <source>Save as PDF (Feeder, One Side)</source>
        <translation>Save as PDF (Feeder, One Side)</translation>
    </message>
    <message id="IDS_SET1_MSG_464">
        <source>Save as PDF (Feeder, Both Sides)</source>
        <translation>Save as PDF (Feeder, Both Sides)</translation>
    </message>
    <message id="IDS_SET1_MSG_465">
        <source>Attach to E-mail (Feeder, One Side)</source>
        <translation>Attach to E-mail (Feeder, One Side)</translation>
    </message>
    <message id="IDS_SET1_MSG_466">
        <source>Attach to E-mail (Feeder, Both Sides)</source>
        <translation>Attach to E-mail (Feeder, Both Sides)</translation>
    </message>
    <message id="IDS_SET1_MSG_467">
        <source>Open with Application (Feeder, One Side)</source>
        <translation>Open with Application (Feeder, One Side)</translation>
    </message>
    <message id="IDS_SET1_MSG_468">
        <source>Open with Application (Feeder, Both Sides)</source>
        <translation>Open with Application (Feeder, Both Sides)</translation>
    </message>
    <message id="IDS_SET1_MSG_49">
        <source>E-mail software:</source>
        <translation>E-mail software:</translation>
    </message>
    <message id="IDS_SET1_MSG_5">
        <source>Browse...</source>
        <translation>Browse...</translation>
    </message>
    <message id="IDS_SET1_MSG_6">
        <source>Applications</source>
        <translation>Applications</translation>
    </message>
    <message id="IDS_SET1_MSG_7">
        <source>Photo printing:</source>
        <translation>Photo printing:</translation>
    </message>
    <message id="IDS_SET1_MSG_8">
        <source>Album:</source>
        <translation>Album:</translation>
    </message>
    <message id="IDS_SET2_MSG_1">
        <source>Choose the scanner or printer to use.</source>
        <translation>Choose the scanner or printer to use.</translation>
    </message>
    <message id="IDS_SET2_MSG_2">
        <source>Choose the folder where scanned pictures are saved.</source>
        <translation>Choose the folder where scanned pictures are saved.</translation>
    </message>
    <message id="IDS_SET2_MSG_3">
        <source>Choose the application that sends your e-mail.</source>
        <translation>Choose the application that sends your e-mail.</translation>
    </message>
    <message id="IDS_SET3_MSG_1">
        <source>Choose the panel operation to set up.</source>
        <translation>Choose the panel operation to set up.</translation>
    </message>
    <message id="IDS_SET3_MSG_3">
        <source>Choose the kind of document you are scanning.</source>
        <translation>Choose the kind of document you are scanning.</translation>
    </message>
    <message id="IDS_SET3_MSG_4">
        <source>Set image corrections and other scan details.</source>
        <translation>Set image corrections and other scan details.</translation>
    </message>
    <message id="IDS_SET3_MSG_6">
        <source>Choose the application that receives the pictures.</source>
        <translation>Choose the application that receives the pictures.</translation>
    </message>
    <message id="IDS_SIZE1_MSG_5">
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message id="IDS_SIZE1_MSG_6">
        <source>in</source>
        <translation>in</translation>
    </message>
    <message id="IDS_START7_MSG_2">
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message id="IDS_START7_MSG_3">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="IDS_START7_MSG_4">
        <source>Set the preferences of %1</source>
        <translation>Set the preferences of %1</translation>
    </message>
    <message id="IDS_START7_MSG_7">
        <source>Open the help</source>
        <translation>Open the help</translation>
    </message>
    <message id="IDS_SUBSCAN_MSG_4">
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message id="IDS_SUBSCAN_MSG_5">
        <source>Select all pictures</source>
        <translation>Select all pictures</translation>
    </message>
    <message id="IDS_SUBSCAN_MSG_6">
        <source>Clear the selection</source>
        <translation>Clear the selection</translation>
    </message>
    <message id="IDS_SUBSCAN_MSG_7">
        <source>Correct the colours of the picture</source>
        <translation>Correct the colours of the picture</translation>
    </message>
    <message id="IDS_SUB_MSG_3">
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message id="IDS_SUB_MSG_4">
        <source>Choose where and how to save the scanned pictures.</source>
        <translation>Choose where and how to save the scanned pictures.</translation>
    </message>
    <message id="IDS_SUB_MSG_43">
        <source>Driver</source>
        <translation>Driver</translation>
    </message>
    <message id="IDS_SUB_MSG_7">
        <source>Click Scan to open the scanner driver's window.</source>
        <translation>Click Scan to open the scanner driver's window.</translation>
    </message>
    <message id="IDS_TITLE_MSG">
        <source>Quillora</source>
        <translation>Quillora</translation>
    </message>
    <message id="IDS_ZOOM2_MSG_1">
        <source>Zoom in</source>
        <translation>Zoom in</translation>
    </message>
    <message id="IDS_ZOOM2_MSG_2">
        <source>Zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message id="IDS_ZOOM2_MSG_3">
        <source>Fit in window</source>
        <translation>Fit in window</translation>
    </message>
    <message id="STR_ALERT_NO">
        <source>No</source>
        <translation>No</translation>
    </message>
    <message id="STR_ALERT_YES">
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message id="STR_APPL_PREF_DLOG_TITLE_PRINTER_AREA">
        <source>Device</source>
        <translation>Device</translation>
    </message>
</context>
</TS>
