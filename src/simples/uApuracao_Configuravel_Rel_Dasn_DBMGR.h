#pragma once
// The DASN annual report: for every selected head office and month of the period it evaluates the
// DASN plan's formula rows (quadro 2 for the head office, the other quadros for each establishment
// of its group), expands the partner rows to one row per partner, and writes every value to the
// work table OKA_REL_CONS_ANUAL_CONF. The report runs as a TOKA_REL_RELATORIO_CONF (the work
// table's class, derived from this one), so writing, committing and emptying act on itself.

#include <map>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "simples/uApuracao_Configuravel_Padrao_YK_DBMGR.h"

namespace escrita {

class TEdit_Date_Padrao_KVT;
class TEdit_Diretorio_Padrao_KVT;
class TRadioGroup_Padrao_KVT;
class TClientDataSet;
class TfrStatusProcesso;
class TSQLMGR;

class TApuracao_Configuravel_Rel_Dasn_MGR : public TApuracao_Configuravel_Padrao_YK_DBMGR {
  KVT_CLASS(TApuracao_Configuravel_Rel_Dasn_MGR, TApuracao_Configuravel_Padrao_YK_DBMGR)

public:
  using TApuracao_Configuravel_Padrao_YK_DBMGR::TApuracao_Configuravel_Padrao_YK_DBMGR;

  bool Inicializa() override;

  void SetCriaParser() override;
  void SetNomeCampoTabela() override;
  std::vector<TObjetoTela> GetObjCarregaForm() override;
  void SetCarregaFormulas() override;
  void SetCarregaFormulasQuadro2() override;
  void SetCarregaFormulasDemaisQuadros() override;
  void Execute(TComponent* prOwner) override;
  virtual void SetCarregaFormulasCompletaCalculo();
  virtual void CompletaCalculo();
  virtual void GravaResult();
  virtual void Calcular();

  // Empties the work table and names the formula-row columns its rows are copied from.
  void LimpaTabela();
  void SetFinalizaBarra();
  // Re-creates the detail datasets (owned).
  void iniciaComponentes();

  void SetRefInicial(TEdit_Date_Padrao_KVT* p) { FRefInicial = p; }
  void SetRefFinal(TEdit_Date_Padrao_KVT* p) { FRefFinal = p; }
  void SetArquivo(TEdit_Diretorio_Padrao_KVT* p) { FArquivo = p; }
  void SetContabil(TRadioGroup_Padrao_KVT* p) { FContabil = p; }
  void SetContabilItemIndex(int p) { FContabilItemIndex = p; }
  void SetIgnoraOPInterna(bool p) { FIgnoraOPInterna = p; }
  void SetIntegraContador(bool p) { FIntegraContador = p; }
  void SetExportarSocInativos(bool p) { FExportarSocInativos = p; }
  void SetSomarRendFiliaisSoc(bool p) { FSomarRendFiliaisSoc = p; }
  void SetClientDataSetTotPRuralEntUF(TClientDataSet* p) { FClientDataSetTotPRuralEntUF = p; }
  TClientDataSet* ClientDataSetTotEntUF() const { return FClientDataSetTotEntUF; }
  TClientDataSet* ClientDataSetTotSaiUF() const { return FClientDataSetTotSaiUF; }
  TClientDataSet* ClientDataSetISS() const { return FClientDataSetISS; }
  TClientDataSet* ClientDataSetComun() const { return FClientDataSetComun; }
  TClientDataSet* ClientDataSetTrans() const { return FClientDataSetTrans; }
  TClientDataSet* ClientDataSetTotPRuralEntUF() const { return FClientDataSetTotPRuralEntUF; }

  const std::string& GetDataIni() const { return FDataIni; }
  const std::string& GetDataFim() const { return FDataFim; }
  const std::string& GetDataIniStr() const { return FDataIniStr; }
  const std::string& GetDataFimStr() const { return FDataFimStr; }

  // ---- Values from the other accounting software's file ----
  // Defines the file dataset (BDANO, BDCNPJMATRIZ, BDCNPJEMP, BDCODCONF, BDVALOR, BDCIDADE, BDUF).
  void SetCampoClientDataSetBrisa();
  // Reads the file of the path edit into the file dataset (only with option 1 or 2, an enabled edit
  // naming an existing file, and a run with a user). A line whose year or value is not a number
  // raises Exception naming the file's line, before anything is computed.
  void CarregaArquivoBrisa();
  // December lookup of the current formula row in the file: a further result row (quadro 2, and
  // quadro 3 outside fields 12 to 16) or amounts added to the detail datasets (quadro 3, fields 12,
  // 13, 14 and 16).
  void GetLayoutBrisa();
  TClientDataSet* ClientDataSetBrisa() const { return FClientDataSetBrisa; }
  Currency GetTotEntUF() const { return FTotEntUF; }
  Currency GetTotSaiUF() const { return FTotSaiUF; }
  Currency GetTotTrans() const { return FTotTrans; }
  // The file's totals of one establishment (0 when the file gave it none).
  Currency GetTotEntUF(int prEmpresa) const;
  Currency GetTotSaiUF(int prEmpresa) const;
  Currency GetTotTrans(int prEmpresa) const;

  // ---- Totals by city ----
  // ISS withheld by city of the service entries of the companies listed: added to the ISS dataset,
  // and the per-company sum written to the December total rows (ordering "16", item 14, quadro of
  // type 19) of each company. An error of the update script raises with the database's text.
  void pGetISS(const std::vector<int>& prEmpresas);
  // Incoming ("E", by entry date, the participant's state) or outgoing ("S", by issue date, the
  // state of the note's city, or of the transport document's destination city when the company
  // has an ICMS configuration) notes of other states: added per company and state to the dataset
  // of the movement (not under option exactly 1), and each company's total written to its total
  // rows (ordering "14" or "15", item 12 or 13). Notes of the company's own state and from abroad
  // ("EX") count nowhere; internal operations neither when IgnoraOPInterna is set.
  void pCalcTotUF(const std::string& prMovimento, const std::vector<int>& prEmpresas);
  // Incoming notes of rural producers (participant as of the note's month, a 14-character
  // document) by state and city: one dataset row each, and each company's total written to its
  // total rows (ordering "19", item 20).
  void pCalcTotProdutorRural(const std::string& prMovimento, const std::vector<int>& prEmpresas);
  // Simples Nacional bases of exit items in the bases given (communication 20, 21 into the
  // communication dataset with ordering "17"; transport 18, 19 into the transport dataset with
  // ordering "18") by the exit's city, and each company's total written to its total rows (item
  // 15 or 16). Only the transport list takes file values.
  void pGetComunTrans(const std::vector<int>& prEmpresas, TClientDataSet* prDataSet, const std::string& prOrdenacao,
                      const std::vector<int>& prBases);

  // ---- Detail datasets, linked to the report's master by BDCODEMP ----
  void SetCampoClientDataSetTotUF(TComponent* prDataSource);
  void SetCampoClientDataSetISS(TComponent* prDataSource);
  void SetCampoClientDataSetComunTrans(TComponent* prDataSource);
  void SetCampoClientDataSetTotPRuralUF(TComponent* prDataSource);

  // The partner query of the head office (opened by Execute for each head office).
  void AbreConsultaSocios(const std::string& prFiltroSocio);
  TSQLMGR* GetSqlSocio() const { return wSqlSocio; }
  // The expansion of a partner row of the current formula row; true when it wrote the rows.
  bool GravaSocios(int& prContador);
  // The value of the exempt-income row for one partner.
  Variant GetRendimentoIsentoSocio(const std::string& prFormula, const std::string& prCodigoSocio, int prReferencia,
                                   const std::string& prInicio, const std::string& prFim);

protected:
  TEdit_Date_Padrao_KVT* FRefInicial = nullptr;
  TEdit_Date_Padrao_KVT* FRefFinal = nullptr;
  TClientDataSet* FClientDataSetTotEntUF = nullptr;
  TClientDataSet* FClientDataSetTotSaiUF = nullptr;
  TClientDataSet* FClientDataSetISS = nullptr;
  TClientDataSet* FClientDataSetComun = nullptr;
  TClientDataSet* FClientDataSetTrans = nullptr;
  TClientDataSet* FClientDataSetTotPRuralEntUF = nullptr;
  TEdit_Diretorio_Padrao_KVT* FArquivo = nullptr;
  TRadioGroup_Padrao_KVT* FContabil = nullptr;
  int FContabilItemIndex = -1;
  bool FIgnoraOPInterna = false;
  bool FIntegraContador = false;
  bool FExportarSocInativos = false;
  bool FSomarRendFiliaisSoc = false;
  TSQLMGR* wEmpresaMgr = nullptr;
  TSQLMGR* wSqlSocio = nullptr;
  std::string wOrdenacao;
  TClientDataSet* FClientDataSetBrisa = nullptr;
  bool FImportouBrisa = false;
  Currency FTotEntUF;
  Currency FTotSaiUF;
  Currency FTotTrans;
  std::map<int, Currency> FTotEntUFEmp;  // the file's totals per establishment
  std::map<int, Currency> FTotSaiUFEmp;
  std::map<int, Currency> FTotTransEmp;
  int FRefAtu = 0;
  std::string FDataIni;
  std::string FDataFim;
  std::string FDataIniStr;
  std::string FDataFimStr;
  TfrStatusProcesso* FStatusProgresso = nullptr;
  std::string FCNPJMatrizAtual;  // CNPJ of the head office being processed

  int GetRefInicial() const;
  int GetRefFinal() const;
  // The option is N (radio group or the index given).
  bool OpcaoE(int prN) const;
  // The option is exactly N (both).
  bool OpcaoExatamente(int prN) const;

  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  int FContadorLinha = 0;
  // Writes each company's total into its total rows of the work table: the rows of the company's
  // latest reference up to December of the year with the ordering given, whose formula row has
  // one of the items given in a quadro of type 19. A company takes sum (the module's records),
  // file total, or both, by the source option; a company with neither is left as computed. With
  // prUsaArquivo false the option is not used (the module's sum alone). One script, ending with a
  // commit; an error of the script raises with its text.
  void AtualizaLinhasTotal(const std::vector<int>& prEmpresas, const std::string& prOrdenacao,
                           const std::vector<std::string>& prItens, const std::map<int, Currency>& prSomas,
                           bool prUsaArquivo, const std::map<int, Currency>& prArquivo);
  void CarregaFormulas(const std::string& prCondicaoQuadro, const std::string& prOrdem);
};

}  // namespace escrita
