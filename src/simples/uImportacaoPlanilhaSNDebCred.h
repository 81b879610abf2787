#pragma once
// Writers of Simples Nacional spreadsheet rows during document imports. The debit writer adds to
// the staged debit spreadsheet one row per exit item whose nature annuls a transport service
// (5206, 6206, 7206) of a company enrolled in the Simples Nacional, with the activity, base and tax
// types of the company's configuration for the nature. Calling order per item: InicializaVariaveis,
// the setters, SetRegistro. Problems of a row are inconsistencies of the import, never exceptions.

#include <map>
#include <utility>
#include <string>

#include "platform/rtl/Currency.h"

namespace escrita {

class TComponent;
class TDAOFactory;
class TInconsistencias_KVT;
class TOKA_EMP_TPLANILHASNDEBMGR;
class TSQLMGR;

// The configuration found for one nature.
struct TNatOpConf {
  int CODTIPOIMPOSTO = 0;
  int CODATIVSIMPNAC = 0;
  int CODBASESN = 0;
  int CODIMPOSTO = 0;
  std::string BDDESCATIV;
  std::string BDDESCIMP;
  std::string BDDESCTIPOIMP;
  std::string BDDESC;
  int BDCODPLANOCONFSN = 0;
  int BDCODTIPOIMPPIS = 0;
  int BDCODTIPOIMPCOFINS = 0;
  int BDCODTIPOIMPCSLL = 0;
  int BDCODTIPOIMPICMS = 0;
  int BDCODTIPOIMPINSSCPP = 0;
  int BDCODTIPOIMPIRPJ = 0;
  int BDCODTIPOIMPIPI = 0;
  int BDCODTIPOIMPISS = 0;
};

class TImportacaoPlanilhaSNPadrao {
public:
  explicit TImportacaoPlanilhaSNPadrao(TComponent* prOwner);
  virtual ~TImportacaoPlanilhaSNPadrao() = default;
  TImportacaoPlanilhaSNPadrao(const TImportacaoPlanilhaSNPadrao&) = delete;
  TImportacaoPlanilhaSNPadrao& operator=(const TImportacaoPlanilhaSNPadrao&) = delete;

  // Checks company and reference; the message is kept in GetMensagem.
  virtual void ValidaCamposImportacao();
  virtual void InicializaVariaveis();

  void SetCODEMP_Lay(int p) { FCodEmp = p; }
  void SetREFERENCIA_Lay(int p) { FReferencia = p; }
  void SetCODNATOP_Lay(int p) { FCodNatOp = p; }
  // The company data object (a query over SP_CONSULTAEMPRESAS_SIS; not owned): its Simples
  // Nacional enrolment, activities and plan. The writer stands it on the row's company.
  void SetDAOEmpresa(TDAOFactory* p) { FDAOEmpresa = p; }
  // The import's inconsistency list (not owned); without one nothing is written.
  void SetInconsistencias(TInconsistencias_KVT* p) { FInconsistencias = p; }
  int GetCODEMP_Lay() const { return FCodEmp; }
  int GetREFERENCIA_Lay() const { return FReferencia; }
  int GetCODNATOP_Lay() const { return FCodNatOp; }
  const std::string& GetMensagem() const { return FMensagem; }

  // Whether the row's company's Simples Nacional configuration has a base for the nature; a nature
  // with a base is remembered for the whole import per company (each company has its own plan and
  // activities), one without is reported (informative) each time.
  bool ExisteConfiguracaoNatOP(int prNatureza);

  // 5933000 -> "5.933-000"; 202403 -> "03/2024".
  static std::string FormataNatureza(int prNatureza);
  static std::string FormataReferencia(int prReferencia);

protected:
  int FCodEmp = 0;
  int FReferencia = 0;
  int FCodNatOp = 0;
  TDAOFactory* FDAOEmpresa = nullptr;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  int FCodImposto = 0;
  int FCodTipoImposto = 0;
  int FCodBaseSN = 0;
  int FChaveDarf = 0;
  int FCodAtivSimpNac = 0;
  std::string FImplanteSaldo = "#";
  std::string FMensagem;
  TComponent* FOwner;
  std::map<std::pair<int, int>, TNatOpConf> FNaturezas;  // (company, nature)

  // "Lançamento referência: 03/2024, atividade: a, base: b"
  std::string PrefixoMensagem() const;
  // Whether the row's company opts for the Simples Nacional: the company data object is stood on
  // the row's company when it holds several (a company it does not hold is not an optant).
  bool EmpresaOptante();
};

class TImportacaoPlanilhaSNDebito : public TImportacaoPlanilhaSNPadrao {
public:
  explicit TImportacaoPlanilhaSNDebito(TComponent* prOwner);
  ~TImportacaoPlanilhaSNDebito() override;

  void ValidaCamposImportacao() override;
  // Everything but the nature back to unset.
  void InicializaVariaveis() override;

  // The state of the operation (abbreviation, "#" unset): the caller passes the participant's.
  void SetUF_Lay(const std::string& p) { FUF = p; }
  void SetVALORDEB_Lay(Currency p) { FValorDeb = p; }
  void SetCHAVE_Lay(int p) { FChave = p; }
  void SetORDEM_Lay(int p) { FOrdem = p; }
  // The staged debit spreadsheet written to (not owned).
  void SetDaoPlanilhaSNDeb(TOKA_EMP_TPLANILHASNDEBMGR* p) { FDaoPlanilhaSNDeb = p; }
  TOKA_EMP_TPLANILHASNDEBMGR* GetDaoPlanilhaSNDeb() const { return FDaoPlanilhaSNDeb; }
  const std::string& GetUF_Lay() const { return FUF; }

  // Writes (or adds to) the debit row of the exit item.
  void SetRegistro();
  // The state code of an abbreviation, 0 when unknown.
  int GetCodigoUF(const std::string& prSigla);

private:
  std::string FUF = "#";
  int FCodUF = 0;
  Currency FValorDeb;
  int FChave = 0;
  int FOrdem = 0;
  TOKA_EMP_TPLANILHASNDEBMGR* FDaoPlanilhaSNDeb = nullptr;
  TSQLMGR* FDAOUF = nullptr;  // owned, made at first use
};

}  // namespace escrita
