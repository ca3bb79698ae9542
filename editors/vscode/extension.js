// Starts `tintlore-cli lsp` for Pascal sources and Delphi, Lazarus and FMX forms.
'use strict';
const { workspace } = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

exports.activate = function activate() {
    const command = workspace.getConfiguration('tintlore').get('serverPath') || 'tintlore-cli';
    // No transport named: the server is spoken to on its standard input and output, without --stdio.
    const server = { command, args: ['lsp'] };
    client = new LanguageClient('tintlore', 'Tintlore colours', { run: server, debug: server }, {
        documentSelector: [
            { scheme: 'file', language: 'pascal' },
            { scheme: 'file', language: 'pascal-form' },
            { scheme: 'untitled', language: 'pascal' },
        ],
    });
    return client.start();
};

exports.deactivate = function deactivate() {
    return client ? client.stop() : undefined;
};
