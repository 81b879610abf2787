#pragma once
// Data of the host's EFD-Reinf conference report: for the companies selected in a company edit and
// a date range, in-memory datasets per event family and view (documents whose event was sent with
// success, documents that were not, totals by participant and receipt, documents linked to no event,
// and rows read back from the returns the Reinf service sent, kept compressed in OKA_REINF_EVT).
// Every event dataset is a detail of the taxpayer (R-1000) dataset by company and reference.
// The R-4010 and R-4020 rows of the documents come from service, incoming and other-document entries,
// the partners' quotas and (R-4020) the income statements; the health plans of the R-4010 are not
// kept yet; the R-3010 rows of the sports shows carry no ticket total yet.

#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TClientDataSet;
class TDAOFactory;
class TEdit_Codigo_Search_KVT;
class TEmpresasMGR;
class TSQLMGR;
class TTERCEIROMGR;
class TTextoSQL;
class TXMLX_Node;
class TfrStatusProcesso;

enum TTipoRegistroR : int { trR2010, trR2020, trR2030, trR2040 };
enum TTipoIntegracao : int { ttiIntegrado, ttiNaoIntegrado };

class TSQLRelReinf : public TComponent {
  KVT_CLASS(TSQLRelReinf, TComponent)

public:
  explicit TSQLRelReinf(TComponent* AOwner);
  ~TSQLRelReinf() override;

  // Clears the event flags, the environment (-1), the receipts and the R-1000 lists, and makes the
  // datasets again (the model must be set before: the keys depend on it).
  void Inicializa();
  // Some dataset of the report holds a row; otherwise tells "Não há dados no ambiente de
  // transmissão." and answers false.
  bool TemDados();
  void Execute(TEdit_Codigo_Search_KVT* prCodigoEmpresa, TDateTime prDataInicial, TDateTime prDataFinal);

  // ---- settings ----
  void SetModeloRelatorio(TModeloRelatorioReinf v) { FModeloRelatorio = v; }
  void SetTipoRelatorio(TTipoRelatorioReinf v) { FTipoRelatorio = v; }
  void SetAmbiente(int v) { FAmbiente = v; }
  void SetImprimirLancNaoVinc(bool v) { FImprimirLancNaoVinc = v; }
  void SetImprimirR2010(bool v) { FImprimirR2010 = v; }
  void SetImprimirR2020(bool v) { FImprimirR2020 = v; }
  void SetImprimirR2030(bool v) { FImprimirR2030 = v; }
  void SetImprimirR2040(bool v) { FImprimirR2040 = v; }
  void SetImprimirR2050(bool v) { FImprimirR2050 = v; }
  void SetImprimirR2055(bool v) { FImprimirR2055 = v; }
  void SetImprimirR2060(bool v) { FImprimirR2060 = v; }
  void SetImprimirR3010(bool v) { FImprimirR3010 = v; }
  void SetImprimirR4010(bool v) { FImprimirR4010 = v; }
  void SetImprimirR4020(bool v) { FImprimirR4020 = v; }
  void SetImprimirR4040(bool v) { FImprimirR4040 = v; }
  void SetImprimirR4080(bool v) { FImprimirR4080 = v; }
  void SetImprimirTotR4080(bool v) { FImprimirTotR4080 = v; }
  TModeloRelatorioReinf ModeloRelatorio() const { return FModeloRelatorio; }
  TTipoRelatorioReinf TipoRelatorio() const { return FTipoRelatorio; }
  int Ambiente() const { return FAmbiente; }

  // ---- datasets (owned by the component given to CreateDataSet) ----
  TClientDataSet* DataSetR1000() const { return FDataSetR1000; }
  TClientDataSet* DataSetR2010() const { return FDataSetR2010; }
  TClientDataSet* DataSetR2020() const { return FDataSetR2020; }
  TClientDataSet* DataSetR2030() const { return FDataSetR2030; }
  TClientDataSet* DataSetR2040() const { return FDataSetR2040; }
  TClientDataSet* DataSetR2050() const { return FDataSetR2050; }
  TClientDataSet* DataSetR2055() const { return FDataSetR2055; }
  TClientDataSet* DataSetR2060() const { return FDataSetR2060; }
  TClientDataSet* DataSetR2060_Ajustes() const { return FDataSetR2060_Ajustes; }
  TClientDataSet* DataSetR3010() const { return FDataSetR3010; }
  TClientDataSet* DataSetR4010() const { return FDataSetR4010; }
  TClientDataSet* DataSetR4020() const { return FDataSetR4020; }
  TClientDataSet* DataSetR4080() const { return FDataSetR4080; }
  TClientDataSet* DataSetTotR4000() const { return FDataSetTotR4000; }
  TClientDataSet* DataSetTotR4000Tot() const { return FDataSetTotR4000Tot; }
  TClientDataSet* DataSetR4040() const { return FDataSetR4040; }
  TClientDataSet* DataSetR9011SemMov() const { return FDataSetR9011SemMov; }
  TClientDataSet* DataSetR2010PorRecibo() const { return FDataSetR2010PorRecibo; }
  TClientDataSet* DataSetR2020PorRecibo() const { return FDataSetR2020PorRecibo; }
  TClientDataSet* DataSetR2050PorRecibo() const { return FDataSetR2050PorRecibo; }
  TClientDataSet* DataSetR2055PorRecibo() const { return FDataSetR2055PorRecibo; }
  TClientDataSet* DataSetR4010PorRecibo() const { return FDataSetR4010PorRecibo; }
  TClientDataSet* DataSetR4020PorRecibo() const { return FDataSetR4020PorRecibo; }
  TClientDataSet* DataSetR2010LancNaoVinc() const { return FDataSetR2010LancNaoVinc; }
  TClientDataSet* DataSetR2020LancNaoVinc() const { return FDataSetR2020LancNaoVinc; }
  TClientDataSet* DataSetR2050LancNaoVinc() const { return FDataSetR2050LancNaoVinc; }
  TClientDataSet* DataSetR2055LancNaoVinc() const { return FDataSetR2055LancNaoVinc; }
  TClientDataSet* DataSetR4010LancNaoVinc() const { return FDataSetR4010LancNaoVinc; }
  TClientDataSet* DataSetR4020LancNaoVinc() const { return FDataSetR4020LancNaoVinc; }
  // Every dataset, in the order they are made.
  std::vector<TClientDataSet*> DataSets() const;

  void CreateDataSet(TComponent* prDono);
  void DestroyDataSet();

  // ---- shared routines ----
  void AddEmpR1000(int prCodEmp);
  void AddRefR1000(int prRef);
  const std::vector<int>& EmpresasR1000() const { return FEmpresasR1000; }
  const std::vector<int>& ListaRef() const { return FListaRef; }
  // The participant of that CNPJ/CPF, or of the first service entry of a selected company whose INSS
  // deduction carries that construction-work number; empty when none. The caller frees it.
  TTERCEIROMGR* GetParticipante(const std::string& prDoc, bool prPorCNO);
  // "561206" -> "5612-06".
  static std::string GetCodReceitaFormatado(const std::string& prCodigo);
  int GetQtdEventos() const;
  std::string GetIndiceR1000() const;
  std::string GetIndiceR2010() const;
  std::string GetIndiceR2020() const;
  std::string GetIndiceR2040() const { return GetIndiceR2020(); }
  std::string GetIndiceR2050() const;
  std::string GetIndiceR2055() const { return GetIndiceR2050(); }
  std::string GetIndiceR2060() const { return GetIndiceR2050(); }
  std::string GetIndiceR3010() const { return GetIndiceR2050(); }
  std::string GetIndiceR4040() const { return GetIndiceR2050(); }
  std::string GetIndiceR2010_2020PorRecibo() const { return GetIndiceR1000(); }
  // Only for the totalizer (15) and while the R-2010, R-2020, R-2040, R-2050, R-2055 and R-2060
  // datasets are empty.
  bool SemMovimento(int prTipo) const;
  // Copies every row of the query into the dataset, field by field where the query has a column of
  // the field's name; BDCODEMP and BDREF feed the R-1000 lists.
  void PreencherCDSAutomaticamente(TClientDataSet* prDataSet, TDAOFactory* prConsulta);
  void SetCamposChave(TClientDataSet* prDataSet);
  void SetCamposParticipante(const std::string& prCNPJ, TClientDataSet* prDataSet);
  // The selected companies' condition, written after a company column.
  static std::string GetSqlEmpresasSelecionadas();
  // The monthly rows of the income statements of the selected companies in the period, as derived
  // table S joined to TEMPRESAS E and left-joined to their Reinf links TOL; the caller adds the event
  // join and the conditions.
  TTextoSQL GetSQLDirfNaoIntegrado() const;
  // Appends the join of the monthly rows (derived table DIRF) to a query that joined the links as TOL.
  void SetSQLDirfIntegrado(TTextoSQL& prSQL) const;
  // Marks, in the open query's rows only, the repeated rows of a section ("4010", "4020" or "4080")
  // that the next copy leaves out or shows without their PIS, COFINS and CSLL; no table is written.
  void SetaCamposValidacao(TDAOFactory* prConsulta, const std::string& prCodigo);
  // Marks the rows of value 0 that follow a row of the same receipt, for the next copy to leave out.
  void VerificaDupSoc(TDAOFactory* prConsulta);
  // The payments written in an accepted R-4010 / R-4020 event (its evtRetPF / evtRetPJ element),
  // under the report's current company, period, receipt and protocol.
  void GetR4010PorRecibo(const TXMLX_Node* prCPFBenef);
  void GetR4020PorRecibo(const TXMLX_Node* prCNPJBenef);
  // Returns that could not be read (a period that reads 0), one line each, of the last Execute.
  const std::vector<std::string>& RetornosIgnorados() const { return FRetornosIgnorados; }

  // The host of the EFD-Reinf schemas' namespaces (the totalizer of version 1.05.01 is told by it).
  static const std::string& GetHostEsquemas();
  static void SetHostEsquemas(const std::string& prHost);

  // ---- stored returns ----
  void GetDadosXML();
  void AddR9011SemMovimento(int prCodEmp, int prRef, const std::string& prProtocolo, const std::string& prRecibo);

protected:
  // A dataset freed by its owner is forgotten.
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  // The fields of the 29 datasets, in the order they are made.
  std::vector<TClientDataSet**> CamposDataSets();
  void GetDadosR1000();
  void GetDadosR2010();
  void GetDadosR2020();
  void GetDadosR2030();
  void GetDadosR2040();
  void GetDadosR2050();
  void GetDadosR2055();
  void GetDadosR2060();
  void GetDadosR3010();
  void GetDadosR4010();
  void GetR4010Integrado();
  void GetR4010NaoIntegrado();
  void GetR4010LancNaoVinculado();
  void GetDadosR4020();
  void GetR4020Integrado();
  void GetR4020NaoIntegrado();
  void GetR4020LancNaoVinculado();
  void GetDadosR4040();
  void GetDadosR4080();
  void GetR4040Integrado();
  void GetR4040NaoIntegrado();
  void GetR4080Integrado();
  void GetR4080NaoIntegrado();
  void LeRetornosR4000(int prTipo);
  // The withholding basis of the first selected company at the start month (1: cash basis).
  int TipoApuracao(const char* prCampo);
  void GetR3010Integrado();
  void GetR3010NaoIntegrado();
  void GetR2010_2020Integrado(TTipoRegistroR prTipo);
  void GetR2010_2020PorRecibo(TTipoRegistroR prTipo);
  void GetR2010_2020LancNaoVinculado(TTipoRegistroR prTipo);
  void GetR2010_2020NaoIntegrado(TTipoRegistroR prTipo);
  void GetR2030_2040Integrado(TTipoRegistroR prTipo);
  void GetR2030_2040NaoIntegrado(TTipoRegistroR prTipo);
  void GetR2050Integrado();
  void GetR2050PorRecibo();
  void GetR2050LancNaoVinculado();
  void GetR2050NaoIntegrado();
  void GetR2055Integrado();
  void GetR2055PorRecibo();
  void GetR2055LancNaoVinculado();
  void GetR2055NaoIntegrado();
  void GetR2060Integrado_NaoIntegrado(TTipoIntegracao prTipo);
  void GetAjusteR2060(TTipoIntegracao prTipo);
  void LeRetornos(int prTipo);
  void AddR2010FromXML(const std::vector<TXMLX_Node*>& prLista, TClientDataSet* prDataSet);
  void AddR2020FromXML(const std::vector<TXMLX_Node*>& prLista, TClientDataSet* prDataSet);
  void AddR2040FromXML(const std::vector<TXMLX_Node*>& prLista);
  void AddR2050FromXML(const std::vector<TXMLX_Node*>& prLista, TClientDataSet* prDataSet);
  void AddR2055FromXML(const std::vector<TXMLX_Node*>& prLista, TClientDataSet* prDataSet);
  void AddR2060FromXML(const std::vector<TXMLX_Node*>& prLista, TClientDataSet* prDataSet);
  void AddR3010FromXML(const TXMLX_Node* prEvento);
  void AddR4000RetornoFromXML(const TXMLX_Node* prEvento, int prCodEmp);
  // Opens the query on FConsulta and copies it; the query text is then cleared.
  void AbreECopia(const TTextoSQL& prSQL, TClientDataSet* prDataSet);
  void Primario(const std::string& prRotulo, bool prAvanca = true);
  void Secundario(const std::string& prRotulo);
  // The common conditions of the sent events of one kind (alias EVT), integrated (status 3).
  TTextoSQL CondicaoEventos(int prTipo) const;
  TTextoSQL Empresas(const char* prCampo) const;
  bool LadoIntegrado() const { return FTipoRelatorio == trTodos || FTipoRelatorio == trIntegrado; }
  bool LadoNaoIntegrado() const { return FTipoRelatorio == trTodos || FTipoRelatorio == trNaoIntegrado; }
  int RefIni() const;
  int RefFim() const;

  TEdit_Codigo_Search_KVT* FEditEmpresa = nullptr;
  TDateTime FDataInicial;
  TDateTime FDataFinal;
  bool FImprimirR2020 = false, FImprimirR2030 = false, FImprimirR2010 = false, FImprimirR2040 = false,
       FImprimirR2050 = false, FImprimirR2055 = false, FImprimirR2060 = false, FImprimirR3010 = false,
       FImprimirR4010 = false, FImprimirR4020 = false, FImprimirR4080 = false, FImprimirTotR4000 = false;
  bool FImprimirLancNaoVinc = false;
  TModeloRelatorioReinf FModeloRelatorio = tmrAnalitico;
  TTipoRelatorioReinf FTipoRelatorio = trTodos;
  int FAmbiente = -1;
  int FRef5011 = 0;
  std::string FRecibo5011, FRecibo, wRecibo, wNomeEmp;
  int wCodemp = -1;
  std::string FProtocolo;
  TEmpresasMGR* FEmpresaDAO = nullptr;
  TClientDataSet *FDataSetR1000 = nullptr, *FDataSetR2010 = nullptr, *FDataSetR2020 = nullptr,
                 *FDataSetR2030 = nullptr, *FDataSetR2040 = nullptr, *FDataSetR2050 = nullptr,
                 *FDataSetR2055 = nullptr, *FDataSetR2060 = nullptr, *FDataSetR2060_Ajustes = nullptr,
                 *FDataSetR3010 = nullptr, *FDataSetR4010 = nullptr, *FDataSetR4020 = nullptr,
                 *FDataSetR4080 = nullptr, *FDataSetTotR4000 = nullptr, *FDataSetTotR4000Tot = nullptr,
                 *FDataSetR4040 = nullptr, *FDataSetR9011SemMov = nullptr, *FDataSetR2010PorRecibo = nullptr,
                 *FDataSetR2020PorRecibo = nullptr, *FDataSetR2050PorRecibo = nullptr,
                 *FDataSetR2055PorRecibo = nullptr, *FDataSetR4010PorRecibo = nullptr,
                 *FDataSetR4020PorRecibo = nullptr, *FDataSetR2010LancNaoVinc = nullptr,
                 *FDataSetR2020LancNaoVinc = nullptr, *FDataSetR2050LancNaoVinc = nullptr,
                 *FDataSetR2055LancNaoVinc = nullptr, *FDataSetR4010LancNaoVinc = nullptr,
                 *FDataSetR4020LancNaoVinc = nullptr;
  TSQLMGR* FConsulta = nullptr;
  std::vector<int> FListaRef;
  TfrStatusProcesso* FBarraProgresso = nullptr;
  std::vector<int> FEmpresasR1000;
  bool FImprimirTotR4080 = false, FImprimirR4040 = false;
  TEmpresasMGR* FDaoEmpresas = nullptr;
  std::vector<std::string> FRetornosIgnorados;
  // What the duplicate checks left for the next copy of FAjustesDe: per row (from the first), 0 kept,
  // 1 left out, 2 kept with PIS, COFINS and CSLL 0.
  TDAOFactory* FAjustesDe = nullptr;
  std::vector<char> FAjustes;
};

}  // namespace escrita
