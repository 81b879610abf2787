#pragma once
// The hand-off of the DCTFWeb declaration to the federal portal's MIT: for each selected head office
// whose data file was written (exportar dctf --mit sim), a control file for the automation program
// configured in the settings, the program run on it, and its answer. Nothing changes on the machine:
// the company's certificate is the PKCS#12 file and password of the settings, read in memory to name
// its subject, never installed, written or logged; no browser policy is touched; the program is
// started with an argument vector (no shell) and a time limit; the control file is created 0600 in a
// folder of its own under the data folder and removed with it afterwards, no copy left.
//
// Settings (environment): ESCRITA_DCTFWEB_PROGRAMA the automation program; ESCRITA_DCTFWEB_LIMITE
// its time limit in seconds (default 900); the certificate as for the portals, ESCRITA_CERTIFICADO_<company>
// (or ESCRITA_CERTIFICADO) with _SENHA.
//
// The program is run as "<program> <control file>"; its answer is the last line it writes to its
// standard output when that is a number, else its exit status: 999 is success.
//
// Control file (one line of JSON, keys in this order): "rotina" "mit", "loginManual" 0|1,
// "exibirBrowser" true, "subjectCertificado", "deveTrocarPerfil", "CNPJPerfil", "RepresentanteLegal",
// "personalizacao", "nome_cliente", "caminhoJSON" (the data file), "versaoNav".

#include <string>
#include <vector>

#include "platform/rtl/Component.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TInconsistencias_KVT;

class TEnvioMITDctf : public TComponent {
public:
  explicit TEnvioMITDctf(TComponent* prOwner) : TComponent(prOwner) {}

  // The companies (handed), the reference YYYYMM and the folder of the data files.
  void SetCodEmp(TEdit_Codigo_Search_KVT* prEdit) { FCodEmp = prEdit; }
  int Periodo = 0;
  std::string PastaDados;
  // Authentication on the portal by hand (the general parameter BDLOGIN), the browser version the
  // program is told, the installation's customisation code and customer name.
  bool LoginManual = false;
  int VersaoNav = 0;
  int Personalizacao = 0;
  std::string NomeCliente;
  void SetInconsistencias_KVT(TInconsistencias_KVT* prLista) { FInconsistencias = prLista; }

  // The hand-off of every selected head office; refuses at once (Exception, one line) when no
  // program is configured. Answers how many runs succeeded.
  int eCAC();

  // The manual-login general parameter (TPARGER.BDLOGIN 'TRUE'), 1 or 0.
  static int GetLoginManual();
  // The per-run folder under the data folder for company prCodEmp: created 0700, unique.
  static std::string fRetornaCaminhoTempPorEmpresa(int prCodEmp);
  // The certificate's subject name (the text after CN=, between double quotes when quoted) and its
  // document (the digits after the last ":" of the subject, a CNPJ or CPF); false, with the reason,
  // when the company has no certificate or it cannot be read with its password.
  static bool PossuiCertificado(int prCodEmp, std::string& prSubject, std::string& prDocumento, std::string& prMotivo);

  const std::vector<std::string>& GetMensagens() const { return FMensagens; }
  int GetExecucoes() const { return FExecucoes; }

private:
  void Mensagem(const std::string& prTexto);
  TEdit_Codigo_Search_KVT* FCodEmp = nullptr;       // handed
  TInconsistencias_KVT* FInconsistencias = nullptr;  // handed
  std::vector<std::string> FMensagens;
  int FExecucoes = 0;
};

}  // namespace escrita
