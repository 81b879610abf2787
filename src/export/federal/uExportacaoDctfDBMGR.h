#pragma once
// The monthly DCTF declaration: for a reference month and the selected companies, one file per head
// office with its branches consolidated, "DCTF" + the matrix code in six digits + ".RFB", in the
// fixed-width layout the declaration program imports: header, R01 to R03 (the matrix, its
// responsible partner and accountant), the debts of the month's DARF guides (R10 with their payments
// R11 and compensations R12), the quarter's quotas at quarter ends (R20, R30, R31) and the trailer T9.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TDadosDCTFExp;
class TInconsistencias_KVT;
class TOKA_INT_TDCTFMGR;

class TExportacaoDctfMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoDctfMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoDctfMGR() override;

  // ("dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable, ""), with its parameter manager.
  static TExportacaoDctfMGR* CreateMgr(TComponent* prOwner);

  // The base's, then reference 0 and no parameters.
  bool Inicializa() override;

  // The reference (YYYYMM) of the declaration.
  void SetPeriodo(int prPeriodo) { FPeriodo = prPeriodo; }
  int GetPeriodo() const { return FPeriodo; }
  // The parameters typed on the screen (handed, not owned).
  void SetDadosDCTFExpTela(TDadosDCTFExp* prDados) { FDadosDCTFExpTela = prDados; }
  // The 2025-03 mode: no debt records, fixed codes in R01.
  void SetDCTF202503(bool prValor) { FDCTF202503 = prValor; }
  // The hand-off to the federal web declaration (MIT): per matrix, instead of the .RFB, the data file
  // "<the matrix CNPJ's first 8 digits>-MIT-<reference>.json", UTF-8 without byte-order mark, whose
  // layout is this module's (the MIT's own layout is the automation program's concern):
  //   {"periodoApuracao": "YYYYMM", "qualificacaoPj": n, "tributacaoLucro": n, "variacoesMonetarias": n,
  //    "regimePisCofins": "d", "cpfResponsavel": "...", "emailResponsavel": "...", "ddd": "..",
  //    "numTelefone": "...", "ufRegistro": "UF", "numRegistro": "CRC", "balancoLucroReal": n,
  //    "semMovimento": bool, "listaEventosEspeciais": [{"diaEvento": d, "tipoEvento": n}],
  //    "listaDebitos": [{"nomeImposto", "aposEvento", "codigoDebito", "paDebito", "anoPostergado",
  //    "anoDebito", "trimPostergado", "cnpjEstabelecimento", "cnpjIncorporacao", "cnpjScp",
  //    "valorDebito" (text, two decimals with a point), "periodicidade", "debitoSCPINC"}],
  //    "qtdImpostosExportados": n}
  // A debt is listed when its tax is valid for the qualification and taxation of the screen and it is
  // of 10,00 or more.
  void SetIsMIT(bool prValor) { FIsMIT = prValor; }
  bool GetIsMIT() const { return FIsMIT; }
  // Whether the hand-off lists a debt of tax prNome (upper case: IRPJ, CSLL ...), qualification
  // prQualificacao and profit taxation prTributacao.
  static bool ImpostoValidoMIT(const std::string& prNome, int prQualificacao, int prTributacao);
  // The run's findings (handed).
  void SetInconsistencias_KVT(TInconsistencias_KVT* prLista);
  // The folder of another program's DCTF files ("*.RFB") whose debts and quotas join those of the
  // same matrix and reference (empty: none).
  void SetArquivosRFBExternos(const std::string& prPasta) { FArquivosRFBExternos = prPasta; }
  // The debts and quota records of the files of that folder that belong to the matrix of CNPJ
  // prCNPJMatriz (14 digits) and to the reference: every line checked (width, record, digits, CNPJ,
  // year), a bad one reported with its file and line and left out. The R10 lines, each with its R11
  // lines, go to prDebitos; R20, R30 and R31 to prQuotas (quarter ends only). A missing folder is one
  // finding of the run.
  void ImportaNotasArquivosRFB(const std::string& prCNPJMatriz, std::vector<std::string>& prDebitos,
                               std::vector<std::string>& prQuotas);
  // Merges prQuotas into the quota lines prLinhas holds from prIni: an R20 of the same CNPJ, code and
  // variation adds its quarter value, an R30 of a quota already there is the same, an R31 follows
  // the R30 of its quota (none: left out); the others are appended.
  static void MesclaQuotas(std::vector<std::string>& prLinhas, size_t prIni, const std::vector<std::string>& prQuotas);

  // The run: one file per matrix whose data are complete, the closing message, then the storing of
  // the screen parameters. A database failure, or a failed parameter script, raises and writes no
  // file.
  void Execute() override;

  // Results of the run.
  const std::vector<std::string>& GetArquivosGravados() const { return FArquivosGravados; }
  int GetArquivosComErro() const { return FArquivosComErro; }
  int GetQtdTotal() const { return FQtdTotal; }
  int GetQtdPgto() const { return FQtdPgto; }
  bool GetTemR30() const { return FTemR30; }
  const std::vector<int>& GetListEmpresasR30() const { return FListEmpresasR30; }

  // The main query: the debt rows of the selected companies and their branches for the reference
  // (one row per guide and payment), in the order the file takes them.
  std::string GetSQLExportacao() const;

  // One row of the export: a DARF with one of its payments, or a company without debts.
  struct TLinhaDarf;
  struct TDebito;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  std::vector<TLinhaDarf> LeLinhas();
  void ValidaSociosResponsaveis();
  // The lines of one matrix (rows prIni .. prFim - 1 of prLinhas).
  std::vector<std::string> ArquivoMatriz(const std::vector<TLinhaDarf>& prLinhas, size_t prIni, size_t prFim,
                                         const TDadosDCTFExp& prParametros, std::vector<TDebito>* prDebitos = nullptr);
  // The hand-off's data file of matrix prMatriz.
  std::string DadosMIT(int prMatriz, const std::vector<TDebito>& prDebitos, const TDadosDCTFExp& prParametros);
  void DebitosDaLinha(const TLinhaDarf& prLinha, std::vector<TDebito>& prDebitos);
  void Quotas(int prMatriz, std::vector<std::string>& prLinhas, const TDadosDCTFExp& prParametros,
              const std::string& prCNPJMatriz);
  std::string RegimePisCofins(int prCodEmp, const TDadosDCTFExp& prParametros);
  bool IsImpEmitidoDCTDWEB(const TLinhaDarf& prLinha) const;
  // The rectified block M values of matrix prMatriz for the PIS/COFINS codes of its guides, when the
  // declaration is rectifying, and whether the rectification raised any of them.
  void BlocoMRetificadora(int prMatriz, const TDadosDCTFExp& prParametros);
  // The block M value of revenue code prCodRec (6912, 8109, 5856, 2172), or none.
  const Currency* ValorBlocoM(int prCodRec) const;
  // The IRPJ (prIRPJ) or CSLL field of the declaration in the worksheet configuration prCodConfIRLP
  // (0: none), and the worksheet's value of a field for a company, reference and tax group ("01"
  // IRPJ, "05" CSLL).
  int GetCampoDCTF(int prCodConfIRLP, bool prIRPJ);
  Currency GetValorCampoApuracao(int prCodEmp, int prReferencia, int prCampo, const std::string& prGrupo);
  int ConfiguracaoIRLP(int prCodEmp);

  int FPeriodo = 0;
  std::string FArquivosRFBExternos;
  bool FPastaExternaAvisada = false;
  TDadosDCTFExp* FDadosDCTFExpTela = nullptr;            // handed
  TOKA_INT_TDCTFMGR* FDAOConfiguracaoDCTF = nullptr;     // owned (a component of the exporter)
  TInconsistencias_KVT* FInconsistencias = nullptr;      // handed
  bool FDCTF202503 = false;
  bool FIsMIT = false;
  int FQtdMIT = 0;
  std::set<int> FListaInconsistencias;          // matrices whose file must not be written
  std::set<std::string> FListaChavesDARF;       // company.DARF keys already summed
  std::set<std::string> FScriptConfDCTF;        // statements storing the screen parameters
  int FQtdPgto = 0, FQtdTotal = 0;
  bool FTemR30 = false;
  std::vector<int> FListEmpresasR30;
  std::vector<std::string> FArquivosGravados;
  int FArquivosComErro = 0;
  // The selected companies' DCTFWeb settings (eSocial option, first DCTFWeb reference).
  std::map<int, std::pair<int, int>> FDctfWeb;
  // The matrices' registration with their accountant, their responsible partner and their PIS/COFINS
  // configuration kind, read once per run.
  void CarregaMatrizes(const std::set<int>& prMatrizes);
  std::map<int, std::vector<Variant>> FCadastros, FSocios;
  std::map<int, int> FTiposDacon;
  std::map<std::pair<int, int>, Currency> FBlocoM;  // (quadro, field) -> rectified value, of one matrix
  bool FValorAPagar = false, FComBlocoM = false;
  std::map<int, int> FConfIRLP;
  std::map<std::pair<int, bool>, int> FCamposDCTF;
};

}  // namespace escrita
