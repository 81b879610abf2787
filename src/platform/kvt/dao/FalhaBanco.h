#pragma once
// Why a database could not be opened or created: each kind has its own one-line Portuguese message
// (the reason first, then the database file), so that a user can tell an unreachable server from a
// refused login, a missing file, a file without permission, a file that is not a database and a
// database another program holds.

#include <string>

#include "platform/rtl/SysUtils.h"

namespace Firebird {
class FbException;
}

namespace escrita {

enum TFalhaBanco : int {
  fbOutra,
  fbServidorInacessivel,
  fbLoginRecusado,
  fbArquivoInexistente,
  fbSemPermissao,
  fbNaoEBanco,
  fbEmUso,
  fbDiscoCheio,
  fbJaExiste
};

class EFalhaBanco : public EDatabaseError {
public:
  EFalhaBanco(TFalhaBanco prFalha, const std::string& prMensagem) : EDatabaseError(prMensagem), FFalha(prFalha) {}
  TFalhaBanco Falha() const { return FFalha; }

private:
  TFalhaBanco FFalha;
};

// Is prBanco on a server ("host:/path", "host/port:/path") rather than a local file?
bool BancoEmServidor(const std::string& prBanco);

// The message of a failure to open (or create) prBanco; prTextoBanco is the database's own text,
// added after a colon where it helps.
std::string MensagemFalhaBanco(TFalhaBanco prFalha, const std::string& prBanco, const std::string& prTextoBanco,
                               bool prCriando);

// Raises EFalhaBanco with prMensagem when prErro says the engine could not write one of the
// database's files (fbDiscoCheio when the system found no room, else fbOutra); otherwise returns.
// Such a failure is final for the connection: the same work run again on it never ends.
void RelancaSeFalhaGravacao(const Firebird::FbException& prErro, const std::string& prMensagem);

// Whether a write of the database's files has failed in this process. From then on a transaction
// that may hold unwritten pages is left to the engine (which drops it with the process, nothing
// confirmed) instead of being undone: undone on that connection, it never ends either.
bool GravacaoBancoFalhou();

// Raises EFalhaBanco for a failed attach or create of prBanco.
[[noreturn]] void RelancaFalhaAbertura(const Firebird::FbException& prErro, const std::string& prBanco, bool prCriando);

// The database's message text on one line (its lines joined by "; ").
std::string TextoBancoUmaLinha(const std::string& prTexto);

// The same, but a write to the database's file that failed for want of room (a full disk, a quota,
// the system's limit on a file's size) is told by its reason and the file (the database's or one
// of its work files): "Disco cheio ao gravar o arquivo …/escrita.fdb do banco de dados".
std::string TextoFalhaBancoUmaLinha(const std::string& prTexto);

}  // namespace escrita
