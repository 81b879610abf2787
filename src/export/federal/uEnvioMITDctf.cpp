#include "export/federal/uEnvioMITDctf.h"

#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/CertificadoEmpresa.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

extern char** environ;

namespace escrita {

namespace uEnvioMITDctf_ {

std::string AmbienteMIT(const std::string& prNome) {
  const char* v = std::getenv(prNome.c_str());
  return v ? std::string(v) : std::string();
}

// Runs prPrograma with prArgumento (no shell), waiting at most prLimite seconds (then the child is
// ended); answers its answer (the last line of its output when a number, else its exit status), or
// -1 when it could not be started or did not end in time.
int ExecutaPrograma(const std::string& prPrograma, const std::string& prArgumento, int prLimite, std::string& prMotivo) {
  int wTubo[2];
  if (::pipe(wTubo) != 0) {
    prMotivo = "não foi possível criar o canal de saída do programa";
    return -1;
  }
  posix_spawn_file_actions_t a;
  posix_spawn_file_actions_init(&a);
  posix_spawn_file_actions_adddup2(&a, wTubo[1], 1);
  posix_spawn_file_actions_addclose(&a, wTubo[0]);
  posix_spawn_file_actions_addclose(&a, wTubo[1]);
  std::vector<std::string> wArgs{prPrograma, prArgumento};
  std::vector<char*> wArgv;
  for (auto& s : wArgs) wArgv.push_back(s.data());
  wArgv.push_back(nullptr);
  pid_t wPid = 0;
  const int e = posix_spawn(&wPid, prPrograma.c_str(), &a, nullptr, wArgv.data(), environ);
  posix_spawn_file_actions_destroy(&a);
  ::close(wTubo[1]);
  if (e != 0) {
    ::close(wTubo[0]);
    prMotivo = "não foi possível iniciar " + prPrograma + " (" + std::string(std::strerror(e)) + ")";
    return -1;
  }
  std::string wSaida;
  const auto wFim = std::chrono::steady_clock::now() + std::chrono::seconds(prLimite);
  bool wAberto = true;
  int wStatus = 0;
  bool wTerminou = false;
  while (true) {
    if (wAberto) {
      pollfd p{wTubo[0], POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) {
        char b[512];
        const ssize_t n = ::read(wTubo[0], b, sizeof b);
        if (n > 0)
          wSaida.append(b, static_cast<size_t>(n));
        else
          wAberto = false;
      }
    } else {
      ::usleep(50000);
    }
    const pid_t r = ::waitpid(wPid, &wStatus, WNOHANG);
    if (r == wPid) {
      wTerminou = true;
      // What is left in the channel.
      char b[512];
      ssize_t n;
      while (wAberto && (n = ::read(wTubo[0], b, sizeof b)) > 0) wSaida.append(b, static_cast<size_t>(n));
      break;
    }
    if (std::chrono::steady_clock::now() > wFim) {
      ::kill(wPid, SIGTERM);
      ::usleep(200000);
      if (::waitpid(wPid, &wStatus, WNOHANG) != wPid) {
        ::kill(wPid, SIGKILL);
        ::waitpid(wPid, &wStatus, 0);
      }
      break;
    }
  }
  ::close(wTubo[0]);
  if (!wTerminou) {
    prMotivo = "o programa não terminou em " + IntToStr(prLimite) + " segundos";
    return -1;
  }
  // The last line that holds something.
  while (!wSaida.empty() && (wSaida.back() == '\n' || wSaida.back() == '\r' || wSaida.back() == ' ')) wSaida.pop_back();
  const size_t p = wSaida.find_last_of('\n');
  const std::string wUltima = Trim(p == std::string::npos ? wSaida : wSaida.substr(p + 1));
  int v = 0;
  if (!wUltima.empty() && TryStrToInt(wUltima, v)) return v;
  return WIFEXITED(wStatus) ? WEXITSTATUS(wStatus) : -1;
}

}  // namespace uEnvioMITDctf_

using namespace uEnvioMITDctf_;

void TEnvioMITDctf::Mensagem(const std::string& prTexto) {
  FMensagens.push_back(prTexto);
  MessageDlgKVT(prTexto, mtInformation, {mbOK}, 0);
}

int TEnvioMITDctf::GetLoginManual() {
  const auto r = TConexaoBanco::Atual().ConsultaSQL("select first 1 BDLOGIN from TPARGER");
  if (r.empty() || r[0][0].IsNull()) return 0;
  return UpperCase(Trim(r[0][0].AsString())) == "TRUE" || Trim(r[0][0].AsString()) == "1" ? 1 : 0;
}

std::string TEnvioMITDctf::fRetornaCaminhoTempPorEmpresa(int prCodEmp) {
  namespace fs = std::filesystem;
  const fs::path wBase = fs::path(TAmbiente::GetPastaDados()) / "temp";
  fs::create_directories(wBase);
  const std::string wModelo =
      (wBase / ("MIT_" + IntToStr(prCodEmp) + "_" + FormatDateTime("yyyymmdd_hhnnss", Now()) + "_XXXXXX")).string();
  std::vector<char> w(wModelo.begin(), wModelo.end());
  w.push_back('\0');
  if (!::mkdtemp(w.data())) throw Exception("Não foi possível criar a pasta de trabalho do MIT em " + wBase.string() + ".");
  return std::string(w.data()) + "/";
}

bool TEnvioMITDctf::PossuiCertificado(int prCodEmp, std::string& prSubject, std::string& prDocumento,
                                      std::string& prMotivo) {
  const TCertificadoEmpresa wCertificado = LeCertificadoEmpresa(prCodEmp);
  if (wCertificado.Vazio()) return false;
  std::unique_ptr<BIO, decltype(&BIO_free)> b(BIO_new_mem_buf(wCertificado.PKCS12.data(), static_cast<int>(wCertificado.PKCS12.size())),
                                             &BIO_free);
  std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p(b ? d2i_PKCS12_bio(b.get(), nullptr) : nullptr, &PKCS12_free);
  EVP_PKEY* k = nullptr;
  X509* c = nullptr;
  STACK_OF(X509)* ca = nullptr;
  if (!p || !PKCS12_parse(p.get(), wCertificado.Senha.c_str(), &k, &c, &ca)) {
    prMotivo = "o certificado não pôde ser lido com a senha configurada";
    return false;
  }
  char wCN[512] = {0};
  if (c) X509_NAME_get_text_by_NID(X509_get_subject_name(c), NID_commonName, wCN, sizeof wCN - 1);
  EVP_PKEY_free(k);
  X509_free(c);
  sk_X509_pop_free(ca, X509_free);
  prSubject = wCN;
  const size_t wDois = prSubject.find_last_of(':');
  prDocumento = wDois == std::string::npos ? std::string() : TString_KVT::GetRetornaSoNumeros(prSubject.substr(wDois + 1));
  if (prSubject.empty()) {
    prMotivo = "o certificado não tem nome (CN)";
    return false;
  }
  return true;
}

int TEnvioMITDctf::eCAC() {
  namespace fs = std::filesystem;
  FMensagens.clear();
  FExecucoes = 0;
  const std::string wPrograma = AmbienteMIT("ESCRITA_DCTFWEB_PROGRAMA");
  if (wPrograma.empty())
    throw Exception("Programa de automação do MIT não configurado: defina ESCRITA_DCTFWEB_PROGRAMA com o caminho do "
                    "programa.");
  int wLimite = 900;
  if (const std::string l = AmbienteMIT("ESCRITA_DCTFWEB_LIMITE"); !l.empty() && (!TryStrToInt(l, wLimite) || wLimite < 1))
    throw Exception("ESCRITA_DCTFWEB_LIMITE inválido: \"" + l + "\" (segundos).");
  if (!FCodEmp) return 0;
  std::vector<int> wEmpresas = FCodEmp->GetListaSelecionados();
  if (wEmpresas.empty() && FCodEmp->GetCodigo() > 0) wEmpresas.push_back(FCodEmp->GetCodigo());
  const int wLogin = LoginManual ? 1 : 0;
  int wSucessos = 0;
  for (int wEmp : wEmpresas) {
    TTextoSQL q("select BDCODMATRIZ, BDCNPJEMP from TEMPRESAS where BDCODEMP = ");
    q << wEmp;
    const auto r = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
    if (r.empty()) continue;
    const int wMatriz = r[0][0].IsNull() ? 0 : static_cast<int>(r[0][0].AsInt64());
    if (wMatriz > 0 && wMatriz != wEmp) continue;  // a branch goes with its head office
    std::string wSubject, wDocumento, wMotivo;
    if (!PossuiCertificado(wEmp, wSubject, wDocumento, wMotivo)) {
      Mensagem("Certificado digital da empresa código " + IntToStr(wEmp) + " não encontrado." +
               (wMotivo.empty() ? std::string() : " (" + wMotivo + ")"));
      continue;
    }
    const std::string wCNPJ = TString_KVT::GetRetornaSoNumeros(r[0][1].AsStringDef());
    // The profile the certificate gives on the portal: the company's own, a legal representative's
    // (a person's) or an attorney's (another company's).
    const int wPerfil = wDocumento == wCNPJ ? 0 : wDocumento.size() == 11 ? 1 : 2;
    const fs::path wDados = fs::path(PastaDados) / (wCNPJ.substr(0, std::min<size_t>(8, wCNPJ.size())) + "-MIT-" +
                                                     IntToStr(Periodo) + ".json");
    if (!fs::is_regular_file(wDados)) {
      Mensagem("Ocorreu um erro na geração do JSON: o arquivo de dados " + wDados.string() +
               " não existe (escrita exportar dctf --mit sim). Empresa " + IntToStr(wEmp) + " não enviada.");
      continue;
    }
    nlohmann::ordered_json j;
    j["rotina"] = "mit";
    j["loginManual"] = wLogin;
    j["exibirBrowser"] = true;
    j["subjectCertificado"] = wSubject;
    j["deveTrocarPerfil"] = wPerfil == 1 || wPerfil == 2;
    j["CNPJPerfil"] = wCNPJ;
    j["RepresentanteLegal"] = wPerfil == 1;
    j["personalizacao"] = Personalizacao;
    j["nome_cliente"] = NomeCliente;
    j["caminhoJSON"] = fs::absolute(wDados).string();
    j["versaoNav"] = VersaoNav;
    std::string wPasta;
    try {
      wPasta = fRetornaCaminhoTempPorEmpresa(wEmp);
    } catch (const std::exception& x) {
      Mensagem(std::string("Ocorreu um erro na geração do JSON: ") + x.what());
      continue;
    }
    struct TApagaPasta {
      std::string P;
      ~TApagaPasta() {
        std::error_code e;
        std::filesystem::remove_all(P, e);
      }
    } wApaga{wPasta};
    const std::string wControle = wPasta + "controle.json";
    {
      const int fd = ::open(wControle.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      const std::string t = j.dump() + "\n";
      if (fd < 0 || ::write(fd, t.data(), t.size()) != static_cast<ssize_t>(t.size())) {
        if (fd >= 0) ::close(fd);
        Mensagem("Ocorreu um erro na geração do JSON: não foi possível gravar " + wControle + ". Empresa " +
                 IntToStr(wEmp) + " não enviada.");
        continue;
      }
      ::close(fd);
    }
    if (wLogin == 1 && VersaoNav == 1)
      MessageDlgKVT("O acesso manual ao portal de login do governo está ligado: a autenticação no portal deve ser feita "
                    "à mão, escolhendo a opção do certificado digital e preenchendo o captcha de imagem, se houver.",
                    mtWarning, {mbOK}, 0);
    ++FExecucoes;
    const int wResposta = ExecutaPrograma(wPrograma, wControle, wLimite, wMotivo);
    if (wResposta == 999) {
      ++wSucessos;
      Mensagem("Processo finalizado com sucesso!");
    } else {
      Mensagem("Ocorreu um erro no processo e não foi possível finalizar o envio do ^JSON. Por favor, tente novamente!" +
               (wMotivo.empty() ? std::string() : " (" + wMotivo + ")"));
    }
  }
  return wSucessos;
}

}  // namespace escrita
