#include "import/other/uCredenciaisOmie.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace escrita {

namespace uCredenciaisOmie_ {

constexpr size_t cTamNonce = 12, cTamEtiqueta = 16;
constexpr const char* cPrefixo = "c1:";

// The key of the setting (its SHA-256, so any text of 16 characters or more serves).
std::array<unsigned char, 32> Chave() {
  const char* v = std::getenv(cSettingChaveCredenciais);
  const std::string w = v ? std::string(v) : std::string();
  if (w.empty())
    throw Exception(std::string("Chave das credenciais não configurada nesta estação: informe ") +
                    cSettingChaveCredenciais + ".");
  if (w.size() < 16)
    throw Exception(std::string("Chave das credenciais curta demais: ") + cSettingChaveCredenciais +
                    " precisa de ao menos 16 caracteres.");
  std::array<unsigned char, 32> k{};
  SHA256(reinterpret_cast<const unsigned char*>(w.data()), w.size(), k.data());
  return k;
}

struct TLiberaCtx {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::string Hex(const std::vector<unsigned char>& prBytes) {
  static const char* const d = "0123456789abcdef";
  std::string w;
  w.reserve(prBytes.size() * 2);
  for (unsigned char b : prBytes) {
    w += d[b >> 4];
    w += d[b & 15];
  }
  return w;
}

int Digito(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

const char* const cNaoAbre =
    "As credenciais gravadas não abrem com a chave desta estação (ESCRITA_CHAVE_CREDENCIAIS): grave-as de novo com "
    "escrita empresa erp.";

}  // namespace uCredenciaisOmie_

using namespace uCredenciaisOmie_;

std::string CifraCredencial(const std::string& prTexto) {
  const auto k = Chave();
  std::vector<unsigned char> w(cTamNonce + prTexto.size() + cTamEtiqueta);
  if (RAND_bytes(w.data(), static_cast<int>(cTamNonce)) != 1) throw Exception("Falha ao cifrar as credenciais.");
  std::unique_ptr<EVP_CIPHER_CTX, TLiberaCtx> c(EVP_CIPHER_CTX_new());
  int n = 0, f = 0;
  if (!c || EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, k.data(), w.data()) != 1 ||
      EVP_EncryptUpdate(c.get(), w.data() + cTamNonce, &n, reinterpret_cast<const unsigned char*>(prTexto.data()),
                        static_cast<int>(prTexto.size())) != 1 ||
      EVP_EncryptFinal_ex(c.get(), w.data() + cTamNonce + n, &f) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(cTamEtiqueta),
                          w.data() + cTamNonce + prTexto.size()) != 1)
    throw Exception("Falha ao cifrar as credenciais.");
  return cPrefixo + Hex(w);
}

std::string DecifraCredencial(const std::string& prCifrado) {
  if (prCifrado.empty()) return {};
  const std::string p = cPrefixo;
  if (prCifrado.compare(0, p.size(), p) != 0 || (prCifrado.size() - p.size()) % 2 != 0 ||
      (prCifrado.size() - p.size()) / 2 < cTamNonce + cTamEtiqueta)
    throw Exception(cNaoAbre);
  const auto k = Chave();
  std::vector<unsigned char> b;
  for (size_t i = p.size(); i < prCifrado.size(); i += 2) {
    const int a = Digito(prCifrado[i]), z = Digito(prCifrado[i + 1]);
    if (a < 0 || z < 0) throw Exception(cNaoAbre);
    b.push_back(static_cast<unsigned char>(a * 16 + z));
  }
  const size_t wTam = b.size() - cTamNonce - cTamEtiqueta;
  std::string w(wTam, '\0');
  std::unique_ptr<EVP_CIPHER_CTX, TLiberaCtx> c(EVP_CIPHER_CTX_new());
  int n = 0, f = 0;
  if (!c || EVP_DecryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, k.data(), b.data()) != 1 ||
      EVP_DecryptUpdate(c.get(), reinterpret_cast<unsigned char*>(w.data()), &n, b.data() + cTamNonce,
                        static_cast<int>(wTam)) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(cTamEtiqueta),
                          b.data() + cTamNonce + wTam) != 1 ||
      EVP_DecryptFinal_ex(c.get(), reinterpret_cast<unsigned char*>(w.data()) + n, &f) != 1)
    throw Exception(cNaoAbre);
  return w;
}

TCredenciaisOmie LeCredenciaisOmie(TConexaoBanco& prConexao, int prCodEmp) {
  TCredenciaisOmie w;
  if (prCodEmp <= 0) return w;
  TTextoSQL s("select coalesce(BDOMIE, 0) from TEMPRESAS where BDCODEMP = ");
  s << prCodEmp;
  w.Ligado = prConexao.ValorSQL(s.Texto()).AsInt64Def() != 0;
  if (!w.Ligado) return w;
  TTextoSQL q("select BDCHAVEACESSOOMIE, BDSENHAOMIE from TEMPRESAS where BDCODEMP = ");
  q << prCodEmp;
  const auto r = prConexao.ConsultaSQL(q.Texto());
  if (r.empty()) return w;
  w.CodAcesso = DecifraCredencial(r[0][0].AsStringDef());
  w.Senha = DecifraCredencial(r[0][1].AsStringDef());
  return w;
}

void GravaCredenciaisOmie(TConexaoBanco& prConexao, int prCodEmp, const TCredenciaisOmie& prCredenciais) {
  TTextoSQL s("update TEMPRESAS set BDOMIE = ");
  if (prCredenciais.Ligado) {
    // Both encrypted before anything is written.
    const std::string wChave = CifraCredencial(prCredenciais.CodAcesso), wSenha = CifraCredencial(prCredenciais.Senha);
    s << "1, BDCHAVEACESSOOMIE = ";
    s.Literal(wChave);
    s << ", BDSENHAOMIE = ";
    s.Literal(wSenha);
  } else {
    s << "0, BDCHAVEACESSOOMIE = null, BDSENHAOMIE = null";
  }
  s << " where BDCODEMP = " << prCodEmp;
  prConexao.ExecSQL(s.Texto());
}

}  // namespace escrita
