// "escrita dctfweb enviar" as a user runs it, over the data files "escrita exportar dctf --mit sim"
// wrote: a stub automation program that records what it was given (its argument, the control file's
// mode and text, whether its folder exists afterwards) and answers 999 or another code, and a
// certificate generated for the company. Two head offices give two runs in folders of their own,
// none left; no password in any output; a company without certificate is told and the others go on;
// without a configured program the command refuses.

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace DctfWebComandoTest_ {

namespace fs = std::filesystem;

constexpr const char* cSenha = "s3nha-do-certificado";

// A PKCS#12 file of a self-signed certificate whose subject is prCN, protected by cSenha.
void GravaCertificado(const fs::path& prArquivo, const std::string& prCN) {
  EVP_PKEY* k = EVP_RSA_gen(2048);
  X509* c = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
  X509_gmtime_adj(X509_getm_notBefore(c), 0);
  X509_gmtime_adj(X509_getm_notAfter(c), 3600);
  X509_set_pubkey(c, k);
  X509_NAME* n = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(prCN.c_str()), -1, -1, 0);
  X509_set_issuer_name(c, n);
  X509_sign(c, k, EVP_sha256());
  PKCS12* p = PKCS12_create(cSenha, "empresa", k, c, nullptr, 0, 0, 0, 0, 0);
  unsigned char* b = nullptr;
  const int l = i2d_PKCS12(p, &b);
  std::ofstream(prArquivo, std::ios::binary).write(reinterpret_cast<const char*>(b), l);
  OPENSSL_free(b);
  PKCS12_free(p);
  X509_free(c);
  EVP_PKEY_free(k);
}

class DctfWebComando : public teste::TComandoTeste {
protected:
  fs::path FRegistro, FPrograma, FDados;
  static std::string Texto(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  void Prepara() {
    std::string s;
    ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
    for (const char* e : {"1", "2"})
      ASSERT_EQ(Escrita(std::string("empresa socio --codigo ") + e + " --socio 1 --cpf 529.982.247-25 --nome 'João da Silva'",
                        s),
                0)
          << s;
    FDados = FPasta / "dctf";
    fs::create_directories(FDados);
    ASSERT_EQ(Escrita("exportar dctf --empresa 1,2 --inicio 2025-01-01 --fim 2025-01-31 --forma-tributacao 4 --mit sim "
                      "--pasta " + teste::EmAspasShell(FDados.string()),
                      s),
              0)
        << s;
    ASSERT_TRUE(fs::exists(FDados / "11222333-MIT-202501.json")) << s;
    GravaCertificado(FPasta / "empresa1.pfx", "DEMO:11222333000181");
    GravaCertificado(FPasta / "empresa2.pfx", "OUTRA:11444777000161");
    // The stub: records its argument, the control file's mode and text, then answers.
    FRegistro = FPasta / "registro.txt";
    FPrograma = FPasta / "automacao.sh";
    std::ofstream(FPrograma) << "#!/bin/sh\n"
                                "echo \"ARG $1\" >> \"" << FRegistro.string() << "\"\n"
                                "echo \"MODO $(stat -c %a \"$1\")\" >> \"" << FRegistro.string() << "\"\n"
                                "cat \"$1\" >> \"" << FRegistro.string() << "\"\n"
                                "echo \"iniciando\"\n"
                                "echo \"${STUB_RESPOSTA:-999}\"\n";
    fs::permissions(FPrograma, fs::perms::owner_all);
    ::setenv("ESCRITA_HOME", (FPasta / "dados").string().c_str(), 1);
    fs::create_directories(FPasta / "dados");
    ::setenv("ESCRITA_DCTFWEB_PROGRAMA", FPrograma.string().c_str(), 1);
    ::setenv("ESCRITA_CERTIFICADO_1", (FPasta / "empresa1.pfx").string().c_str(), 1);
    ::setenv("ESCRITA_CERTIFICADO_1_SENHA", cSenha, 1);
    ::setenv("ESCRITA_CERTIFICADO_2", (FPasta / "empresa2.pfx").string().c_str(), 1);
    ::setenv("ESCRITA_CERTIFICADO_2_SENHA", cSenha, 1);
  }
  void TearDown() override {
    for (const char* v : {"ESCRITA_HOME", "ESCRITA_DCTFWEB_PROGRAMA", "ESCRITA_CERTIFICADO_1", "ESCRITA_CERTIFICADO_1_SENHA",
                          "ESCRITA_CERTIFICADO_2", "ESCRITA_CERTIFICADO_2_SENHA", "STUB_RESPOSTA"})
      ::unsetenv(v);
    teste::TComandoTeste::TearDown();
  }
  std::string Enviar(int prEsperado, const std::string& prEmpresas = "1,2") {
    std::string s;
    EXPECT_EQ(Escrita("dctfweb enviar --empresa " + prEmpresas + " --inicio 2025-01-15 --pasta " +
                          teste::EmAspasShell(FDados.string()),
                      s),
              prEsperado)
        << s;
    return s;
  }
};

TEST_F(DctfWebComando, DuasMatrizesDuasExecucoesCadaUmaNaSuaPastaNenhumaDeixadaSemSenha) {
  Prepara();
  const std::string s = Enviar(0);
  EXPECT_NE(s.find("DCTFWeb 01/2025: 2 envio(s) ao MIT, 2 com sucesso."), std::string::npos) << s;
  size_t n = 0;
  for (size_t p = s.find("Processo finalizado com sucesso!"); p != std::string::npos;
       p = s.find("Processo finalizado com sucesso!", p + 1))
    ++n;
  EXPECT_EQ(n, 2u) << s;
  const std::string r = Texto(FRegistro);
  std::vector<std::string> wArgs;
  std::istringstream l(r);
  for (std::string x; std::getline(l, x);)
    if (x.rfind("ARG ", 0) == 0) wArgs.push_back(x.substr(4));
  ASSERT_EQ(wArgs.size(), 2u) << r;
  EXPECT_NE(fs::path(wArgs[0]).parent_path(), fs::path(wArgs[1]).parent_path());
  for (const auto& a : wArgs) {
    EXPECT_FALSE(fs::exists(fs::path(a).parent_path())) << a;  // removed with its control file
    EXPECT_EQ(fs::path(a).parent_path().parent_path(), FPasta / "dados" / "temp") << a;
  }
  EXPECT_EQ(r.find("MODO 600"), r.find("MODO"));
  EXPECT_NE(r.find("\"rotina\":\"mit\",\"loginManual\":0,\"exibirBrowser\":true,\"subjectCertificado\":\"DEMO:11222333000181\""),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("\"caminhoJSON\":\"" + (FDados / "11222333-MIT-202501.json").string() + "\""), std::string::npos) << r;
  EXPECT_NE(r.find("\"CNPJPerfil\":\"11444777000161\""), std::string::npos) << r;
  // No password in any output, no copy of the control file anywhere.
  EXPECT_EQ(r.find(cSenha), std::string::npos);
  EXPECT_EQ(s.find(cSenha), std::string::npos);
  EXPECT_TRUE(fs::is_empty(FPasta / "dados" / "temp"));
}

TEST_F(DctfWebComando, OutraRespostaSemCertificadoESemProgramaConfigurado) {
  Prepara();
  ::setenv("STUB_RESPOSTA", "5", 1);
  std::string s = Enviar(1, "1");
  EXPECT_NE(s.find("Ocorreu um erro no processo e não foi possível finalizar o envio do ^JSON. Por favor, tente novamente!"),
            std::string::npos)
      << s;
  ::unsetenv("STUB_RESPOSTA");
  ::unsetenv("ESCRITA_CERTIFICADO_2");
  s = Enviar(0);
  EXPECT_NE(s.find("Certificado digital da empresa código 2 não encontrado."), std::string::npos) << s;
  EXPECT_NE(s.find("DCTFWeb 01/2025: 1 envio(s) ao MIT, 1 com sucesso."), std::string::npos) << s;
  ::unsetenv("ESCRITA_DCTFWEB_PROGRAMA");
  s = Enviar(1);
  EXPECT_NE(s.find("Programa de automação do MIT não configurado"), std::string::npos) << s;
}

}  // namespace DctfWebComandoTest_
}  // namespace escrita
