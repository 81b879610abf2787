#pragma once
// The credentials of a company's outside ERP (its access key and password, handed to the
// document-capture service that fetches the ERP's documents) as the company registry keeps them:
// the flag BDOMIE and the two texts BDCHAVEACESSOOMIE and BDSENHAOMIE, each stored encrypted
// (AES-256-GCM, a fresh nonce per value) under the key of the workstation's setting
// ESCRITA_CHAVE_CREDENCIAIS, which never goes to the database. The texts are never written to a
// log or a message; a stored value that the key does not open is refused, never shown.

#include <string>

namespace escrita {

class TConexaoBanco;

// The setting that holds the key.
inline constexpr const char* cSettingChaveCredenciais = "ESCRITA_CHAVE_CREDENCIAIS";

struct TCredenciaisOmie {
  bool Ligado = false;
  std::string CodAcesso;
  std::string Senha;
};

// The value encrypted under the setting's key, as stored ("c1:" and hex). Raises, naming only the
// setting, when the key is not set or is shorter than 16 characters.
std::string CifraCredencial(const std::string& prTexto);
// The stored value opened; an empty stored value is an empty text. Raises when the key is missing
// or does not open it (another key, a value changed in the database).
std::string DecifraCredencial(const std::string& prCifrado);

// The company's flag, and its credentials only when the flag is on (empty otherwise: nothing is
// read nor opened). A company that does not exist answers the flag off.
TCredenciaisOmie LeCredenciaisOmie(TConexaoBanco& prConexao, int prCodEmp);
// Stores the flag and, with the flag on, the credentials encrypted; with the flag off the stored
// credentials are cleared.
void GravaCredenciaisOmie(TConexaoBanco& prConexao, int prCodEmp, const TCredenciaisOmie& prCredenciais);

}  // namespace escrita
