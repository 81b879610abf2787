#pragma once
// The goods item writer of imports: the common writer of the item lines of goods entries and exits.
// On top of the item-line writer it adds the goods values (ICMS, ST, IPI, FCP, concessional and
// monophasic ICMS, exempt and other amounts, other taxes, IBS, CBS and IS), the document data
// repeated on the line, the tax situation, the SP retained-tax and SC quadro 48 rows; the tax
// adjustments the concrete writers call; the several-ICMS-rates accumulator and break-down; the
// MG DAPI rows. It loads the plans the concrete writers apply: action plans per company and
// month, the CFOP conversion plan, the state adjustment-code plan of the company's state and the
// adjustment plan, each once per writer.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/uClasses_YK.h"
#include "core/uYKTypes.h"
#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"

namespace escrita {

class TOKA_EMP_TC100MGR;
class TVarAliqICMSMGR;
class TOKA_BASE_TTABMODELOLANMGR;
class TOKA_BASE_TTABCSTICMSMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TOKA_BASE_TPLANOACOESCATPadrao;
class TOKA_BASE_TPLANOACOESAJUSTEMGR;
class TParametroFiltroTroca;
class TParametroFiltroTrocaCAT;
class TImportacaoLancSimples;
struct TDadosComplementares;

// The document whose CFOP an exchange changed last (at most one).
class TListaTrocas : public TComponent {
  KVT_CLASS(TListaTrocas, TComponent)

public:
  using TComponent::TComponent;
  // Forgets the document recorded before; records (company, key) when prTrocou.
  void SetEfetuouTroca(int prCodEmp, int prChave, bool prTrocou);
  bool GetEfetuouTroca(int prCodEmp, int prChave) const;

private:
  int FEmpresa = 0, FChave = 0;
  std::vector<std::string> FLista;
};

class TImportacaoItemLancamentoEntSai : public TImportacaoItemLancamentoPadrao {
  KVT_CLASS(TImportacaoItemLancamentoEntSai, TImportacaoItemLancamentoPadrao)

public:
  explicit TImportacaoItemLancamentoEntSai(TComponent* prOwner);
  ~TImportacaoItemLancamentoEntSai() override;

  void InicializaVariaveis() override;
  void SetRegistro(bool prTrocaGlobal, bool prVlrContabAjustado, bool prImpTxtKVT, bool prAplicaPlano) override;
  // Also: nothing for an entry stored before the import (order 0, as its SetRegistro writes
  // nothing), the integrated service nature of goods notes, the SP withholding and MG DAPI
  // managers the company's state needs.
  int PosicionaItem(int prCodEmp, int prChave, int prCodNat) override;
  void SetValorContabil(Currency prValor) override;

  // ---- filter values of the plans (the concrete writers apply the plans with them) ----
  // The action-plan filter of the current line and its header.
  virtual void PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro);
  // Fills the CFOP-conversion filter of the current line (kept until the next call).
  virtual void AplicaAcoesCFOP();
  // The action plans of the concrete writer on the current line (nothing here).
  virtual void AplicaAcoes() {}
  // Fills the state-plan filter of the current line and finds the header's adjustment-record manager.
  virtual void AplicaAcoesCAT();
  TParametroFiltroTrocaCFOP* GetParametroTrocaCFOP() const { return FParametroTrocaCFOP.get(); }
  TParametroFiltroTrocaCAT* GetParametroTrocaCATSP() const { return FParametroTrocaCATSP.get(); }
  // The header's child manager of C195/C595/D195 rows found by AplicaAcoesCAT (nullptr when none).
  TDAOFactory* GetDAOC195Lanc() const { return FDAOC195Lanc; }

  // ---- tax adjustments (called by the concrete writers in their order) ----
  virtual void DestacaValoresST();
  virtual void SetVarAliquotaICMSAux();
  virtual void SetAjusteIsentasOutras();
  virtual void SetAjusteIPINaBaseICMS();
  virtual void SetAjusteOutrosImpostoICMS();
  virtual void SetAjusteValorContabil();
  virtual void CriaDAOImpostoRetSP() = 0;
  virtual Currency getVlrSTRet() { return Currency(); }
  virtual void SetVarAliquotaICMS();
  virtual void CriaDAOIsentasOutrasDapi() = 0;
  virtual void CriaDAOQuadro48() = 0;
  virtual void SetAjusteValoresICMS_SN();
  // The Simples Nacional base row of the current line (nothing for a cancelled note or without the
  // item manager's Simples Nacional rows): base the accounting value, by the nature and the year of
  // the issue date.
  virtual void SetSimplesNacional();
  void DestacaValoresIPI();
  void SetRedBCICMSCadEmp();
  void SetAjusteRetSP();

  // ---- IBS, CBS and IS rates of merged lines ----
  // After the product lines of a document (prLinhas, in the order they were written): a rate of an
  // item line whose product lines carry different positive values of it is cleared, ad-valorem IS
  // meeting specific IS clears the IS base and rate, and the line's untaxed IBS and CBS become its
  // accounting value less the summed IBS/CBS base (never negative). Lines not found are skipped.
  void VerifAliq_IBS_CBS_IS(const std::vector<TCamposAliq_IBS_CBS_IS>& prLinhas);

  // ---- MG DAPI rows ----
  void SetDadosDapi(const std::string& prCST, Currency prValor, int prOrdemLay, bool prNaoLancaRepetidos);
  // Rebuilds the DAPI rows of each line of the header's entry whose exempt and other amounts do not
  // match them.
  void SetDadosDapiDiferencaValor();

  // The item's accounting value net of its share of the note discount, rounded to 2 decimals; the
  // value unchanged for a note value of 0.
  static Currency GetDescontoNota(Currency prDesconto, Currency prValorNota, Currency prVlrContabItem);
  // The tax situation number of a code ("060" and "160" give 60; 0 when not a number).
  static int fFormataCST(const std::string& prCST);

  // The C100 data of the entry: taken over (out of its owner, when it had one), freed with the writer.
  void SetDAO_C100(std::unique_ptr<TOKA_EMP_TC100MGR> prDAO);
  TOKA_EMP_TC100MGR* GetDAO_C100() const { return FDAO_C100.get(); }

  // ---- plans ----
  // The action-plan manager (handed; else created by the first record, owned by the writer's owner).
  void SetDAOAcoesTroca(TOKA_BASE_TPLANOACOESTROCAMGR* prDAO) { FDAOAcoesTroca = prDAO; }
  TOKA_BASE_TPLANOACOESTROCAMGR* GetDAOAcoesTroca() const { return FDAOAcoesTroca; }
  // The CFOP conversion plan of the current company (nullptr when it has none).
  TOKA_BASE_TPLANOCFOPCONFMGR* GetDAOAcoesTrocaCFOP() const {
    return FPlanoCFOPDaEmpresa ? FDAOAcoesTrocaCFOP : nullptr;
  }
  TOKA_BASE_TPLANOACOESCATPadrao* GetDAOAcoesCAT() const { return FDAOAcoesCAT; }
  TOKA_BASE_TPLANOACOESAJUSTEMGR* GetDAOAcoesAjuste() const { return FDAOAcoesAjuste; }
  TListaTrocas* GetListaTrocas() const { return FListaTrocas; }
  TVarAliqICMSMGR* GetDAOVarAliqICMSAux() const { return FDAOVarAliqICMSAux; }
  // With prAteQuebra the rate rows gathered for a document are kept until its breakdown
  // (SetVarAliquotaICMS) takes them, whatever documents' lines come between (a file may interleave
  // the lines of its notes); otherwise only the document at hand is held, and the lines of another
  // one start afresh.
  void SetAcumulaAteQuebra(bool prAteQuebra) { FAcumulaAteQuebra = prAteQuebra; }
  // Without it the lines written gather no rows by rate, even where the item object keeps them (an
  // importer whose documents of one kind alone break their lines down by rate turns it on for those).
  void SetAcumulaPorAliquota(bool prAcumula) { FAcumulaPorAliquota = prAcumula; }
  bool GetAcumulaPorAliquota() const { return FAcumulaPorAliquota; }
  // With it the lines gather their rows by rate and tax situation: a rate at two situations is two
  // rows, each row keeping its line's situation (BDCODCSTICMS), for a document whose analytic lines
  // give the situation of each rate. Without it a row keeps no situation (the item line's holds).
  void SetAliquotaPorSituacao(bool prPorSituacao) { FAliquotaPorSituacao = prPorSituacao; }

  // ---- values of the record ----
  void SetAliqICMSLay(Currency v) { FAliqICMSLay = v; }
  void SetAliqSTLay(Currency v) { FAliqSTLay = v; }
  void SetBaseICMSLay(Currency v) { FBaseICMSLay = v; }
  void SetBaseIPILay(Currency v) { FBaseIPILay = v; }
  void SetBaseSTLay(Currency v) { FBaseSTLay = v; }
  void SetIsentasICMSLay(Currency v) { FIsentasICMSLay = v; }
  void SetIsentasIPILay(Currency v) { FIsentasIPILay = v; }
  void SetOutrasICMSLay(Currency v) { FOutrasICMSLay = v; }
  void SetOutrasIPILay(Currency v) { FOutrasIPILay = v; }
  void SetVlrIPILay(Currency v) { FVlrIPILay = FVlrOriginalIPI = v; }
  void SetVlrSTLay(Currency v) { FVlrSTLay = FVlrOriginalST = v; }
  // The document's IPI and ST, kept for the accounting value when the line's own columns were
  // cleared (a company outside IPI, a nature without ST).
  void SetVlrOriginalIPI(Currency v) { FVlrOriginalIPI = v; }
  void SetVlrOriginalST(Currency v) { FVlrOriginalST = v; }
  // The document's accounting value and ICMS base as the source gives them, kept beside the values
  // a plan may change: the exempt and other amount of the MG declaration rows is their difference
  // (a line that only completes an item written before gives its whole value and base here).
  void SetVlrContOriginal(Currency v) { FVlrContOriginal = v; }
  void SetBaseImcsOriginal(Currency v) { FBaseImcsOriginal = v; }
  void SetImpExcluidasLay(Currency v) { FImpExcluidasLay = v; }
  void SetOutrosImpLay(Currency v) { FOutrosImpLay = v; }
  // Padded on the left with "0" to three characters; also the original code.
  void SetCSTICMSLay(const std::string& v);
  void SetImpSubstitutoLay(Currency v) { FImpSubstitutoLay = v; }
  void SetImpSubstituidoLay(Currency v) { FImpSubstituidoLay = v; }
  void SetBICMSCONCLay(Currency v) {
    FBICMSCONCLay = v;
    FDadosDoRegistro |= 1;
  }
  void SetALIQICMSCONCLay(Currency v) {
    FALIQICMSCONCLay = v;
    FDadosDoRegistro |= 2;
  }
  void SetVLRICMSCONCLay(Currency v) {
    FVLRICMSCONCLay = v;
    FDadosDoRegistro |= 4;
  }
  void SetDataEmissaoLay(TDateTime v) { FDataEmissaoLay = v; }
  void SetNumDocIniLay(int v) { FNumDocIniLay = v; }
  void SetNumDocFimLay(int v) { FNumDocFimLay = v; }
  void SetSerieLay(const std::string& v) { FSerieLay = v; }
  void SetEspecieLay(const std::string& v) { FEspecieLay = v; }
  void SetModeloLay(const std::string& v) { FModeloLay = v; }
  void SetCNPJLay(const std::string& v) { FCNPJLay = v; }
  void SetFCPRETIDO(Currency v) { FFCPRETIDO = v; }
  void SetVLRMONOST(Currency v) { FVLRMONOST = v; }
  void SetVLRMONOCONTAB(Currency v) { FVLRMONOCONTAB = v; }
  void SetIBSBase(Currency v) { FIBSBase = v; }
  void SetIBSValor(Currency v) { FIBSValor = v; }
  void SetIBSAliq_Mun(Currency v) {
    FIBSAliq_Mun = v;
    FDadosDoRegistro |= 8;
  }
  void SetIBSAliq_UF(Currency v) {
    FIBSAliq_UF = v;
    FDadosDoRegistro |= 16;
  }
  void SetCBSBase(Currency v) { FCBSBase = v; }
  void SetCBSAliq(Currency v) { FCBSAliq = v; }
  void SetCBSValor(Currency v) { FCBSValor = v; }
  void SetISBase(Currency v) { FISBase = v; }
  void SetISALiq(Currency v) { FISALiq = v; }
  void SetISValor(Currency v) { FISValor = v; }
  void SetZerarImpSP(bool v) { FZerarImpSP = v; }
  void SetTrataCST_060(bool v) { FTrataCST_060 = v; }
  void SetImportaDapi(bool v) { FImportaDapi = v; }
  void SetImportaDapi_NaoLancarRepetidos(bool v) { FImportaDapi_NaoLancarRepetidos = v; }
  void SetProcessoTrocaCFOP(bool v) { FProcessoTrocaCFOP = v; }
  // The company's inconsistency-action plan (handed): whether IPI makes up the ICMS base.
  void SetAcoesInco(TDAOFactory* prDAO) { FAcoesInco = prDAO; }

  Currency GetAliqICMSLay() const { return FAliqICMSLay; }
  Currency GetBaseICMSLay() const { return FBaseICMSLay; }
  Currency GetVlrSTLay() const { return FVlrSTLay; }
  Currency GetBaseSTLay() const { return FBaseSTLay; }
  Currency GetOutrosImpLay() const { return FOutrosImpLay; }
  Currency GetFCPRETIDO() const { return FFCPRETIDO; }
  Currency GetVlrOriginalIPI() const { return FVlrOriginalIPI; }
  Currency GetVlrIPILay() const { return FVlrIPILay; }
  Currency GetVlrOriginalST() const { return FVlrOriginalST; }
  const std::string& GetCSTICMSLay() const { return FCSTICMSLay; }
  const std::string& GetOriginalCSTICMS() const { return FOriginalCSTICMS; }
  TTipoIsentasOutras GetLancarIsenOut() const { return FLancarEmIsenOut; }
  int GetLancarEm() const { return FLancarEm; }
  bool GetImportaDapi() const { return FImportaDapi; }
  bool GetDestacaValoresST() const { return FDestacaValoresST; }

protected:
  void CarregaPlanos(bool prTrocaGlobal, bool prAplicaPlano) override;
  void InicializaDocumento() override;
  // Whether the item manager is the one of exits.
  bool EhSaida() const;
  TDAOFactory* Empresa() { return DadosEmpresaRegistro(); }
  TField& Col(const char* prCampo);
  Currency Moeda(const char* prCampo);
  void Soma(const char* prCampo, Currency prValor);
  TField& Col(const TColunaDAO& prCampo);
  Currency Moeda(const TColunaDAO& prCampo);
  void Soma(const TColunaDAO& prCampo, Currency prValor);
  // The exempt/other destination of a nature (1 exempt, 2 other, 0 none).
  int DestinoNatureza(int prCodNat);
  // The destination of the ICMS difference: the action plan's choice, else the record's nature's.
  int DestinoDiferencaICMS();
  int LanBCICMSIseOut();

  // ---- steps the entry and exit writers share (uImportacaoItemLancamentoEntSaiLados.cpp) ----
  // Whether the record's entry existed before this import and is not verified again (then the
  // concrete writers write nothing of the line).
  bool CabecalhoJaExistente();
  // The nature an integrated service line is written with: x933000 becomes x933999 for the
  // side's first digits (1 to 3 entries, 5 to 7 exits); other natures stay.
  static int NaturezaServicoIntegrado(int prCodNat, bool prSaida);
  int ModeloCabecalho();
  int CodTipoCabecalho();
  // The header's SPED register manager of its model (C100 1, 4, 55, 65; C500 6, 28, 29, 66; D100 7,
  // 8, 9, 10, 26, 27, 57, 63, 67; D500 21, 22); the writer's own is made a child when the header
  // has none. Nothing without an ICMS SPED configuration or for another model.
  TDAOFactory* DAOSpedDoModelo();
  // The steps between the values of a goods line and its ST and IPI: the company's reduction (outside
  // the Simples Nacional), the SP retained tax, the CFOP and action plans (prTrocaGlobal, not
  // header-only), the accounting-value, other-tax, Simples Nacional and exempt/other adjustments,
  // IPI in the ICMS base (SP) and the state plans (prTrocaGlobal or prAplicaPlano).
  void AjustesEPlanosLinha(bool prTrocaGlobal, bool prVlrContabAjustado, bool prAplicaPlano);
  // The company's CFOP conversion plan on the line, with the filter of AplicaAcoesCFOP (prTipoLan 0
  // entries, 1 exits).
  void AplicaPlanoCFOPLinha(int prTipoLan);
  // The action plans on the line (the filter by PreencheParametroFiltroTroca); the accounting value
  // they leave becomes the record's.
  void AplicaPlanosLinha(TTipoLancTroca prTipo, TDAOFactory* prSped, TDAOFactory* prF500,
                         const TDadosComplementares& prDados);
  // The state plan, then the adjustment plan (with the rate-differential and anticipation rows
  // given), on the line and the header's adjustment-record manager; one key counter for both.
  void AplicaPlanosEstaduais(TDAOFactory* prDifAliq, TDAOFactory* prAntecipacao);
  // The MG DAPI rows of the line (exempt/other, "060", "090"); prST060 the "060" value of a header
  // not imported from SPED files.
  void LancaDapiLinha(Currency prST060Sped, Currency prST060);
  // The automatic cost-centre plan on the posted line (prMov "E", "S" or "R").
  void AplicaPlanoCCAutoLinha(const std::string& prMov);
  // The company's reduction of the side (prColuna) on the line, unless the company imports the
  // ICMS values of the Simples Nacional as given or the nature has its own reduction.
  void ReducaoEmpresaLinha(const char* prColuna);
  // Whether the company of the record is in the Simples Nacional.
  bool EmpresaSimplesNacional();

private:
  int LocalizaAcumulador(Currency prAliq, int prCodCST);
  // The classification of a nature (nullptr when the natures manager does not hold it).
  const std::string* ClasseNatureza(int prCodNat);
  // The table's code of an ICMS CST (-1 when the table does not hold it).
  int CodigoCSTICMS(const std::string& prCST);
  // The participant's state of the header (0 when the participant is not found).
  int UFParticipanteCabecalho();
  std::string FClasseNatureza;
  // The CST table is read once by the writer and never again: its codes by CST for the writer's life.
  std::map<std::string, int, std::less<>> FCodigosCSTICMS;
  void ReconciliaDapiLinha();
  bool DapiDaEmpresa();

  std::unique_ptr<TOKA_EMP_TC100MGR> FDAO_C100;
  std::unique_ptr<TImportacaoLancSimples> FImportacaoSN;
  std::unique_ptr<TParametroFiltroTrocaCFOP> FParametroTrocaCFOP;
  std::unique_ptr<TParametroFiltroTrocaCAT> FParametroTrocaCATSP;
  TDAOFactory* FDAOC195Lanc = nullptr;
  int FIndDAOC195Lanc = -1;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;    // handed, or owned by the writer's owner
  TOKA_BASE_TPLANOCFOPCONFMGR* FDAOAcoesTrocaCFOP = nullptr;  // owned
  TOKA_BASE_TPLANOACOESCATPadrao* FDAOAcoesCAT = nullptr;     // owned
  const char* FClasseAcoesCAT = "";  // the class FDAOAcoesCAT was made as
  TOKA_BASE_TPLANOACOESAJUSTEMGR* FDAOAcoesAjuste = nullptr;  // owned
  int FCodPlaCAT = 0, FCodPlaAjuste = 0;
  int FCodPlaCATCarregado = -1, FCodPlaAjusteCarregado = -1, FCodPlaCFOPCarregado = -1;
  bool FPlanoCFOPDaEmpresa = false;
  // The state and adjustment plans loaded are the current company's (CarregaPlanos).
  bool FPlanoCATDaEmpresa = false, FPlanoAjusteDaEmpresa = false;
  // prPlano (the state or the adjustment plan) is loaded for the current company's lines.
  bool PlanoEstadualDaEmpresa(const TOKA_BASE_TPLANOACOESCATPadrao* prPlano) const;
  TListaTrocas* FListaTrocas = nullptr;                       // owned
  TVarAliqICMSMGR* FDAOVarAliqICMSAux = nullptr;              // owned
  // (company, entry, line order, rate as its raw fixed-point units) → record number: the numbers
  // themselves are the key, so no text is built per line to find its accumulation.
  using TChaveAcumulador = std::tuple<int, int, int, int64_t, int>;  // ... rate, situation (-1: none)
  std::map<TChaveAcumulador, int> FDAOVarAliqICMSAuxCache;
  int FEmpVarAliqICMSAux = 0, FChaveVarAliqICMSAux = 0;         // the document whose rows the accumulator holds
  bool FAcumulaAteQuebra = false;                             // rows kept per document until its breakdown
  bool FAcumulaPorAliquota = true;                            // the lines written gather their rows by rate
  bool FAliquotaPorSituacao = false;                          // ... and by tax situation
  // Whether the item object keeps rows of several rates (a TVarAliqICMSMGR among its aggregates),
  // asked again only when its aggregates change (the object, their count or the last of them).
  bool ItemGuardaVariasAliquotas();
  struct TAgregadosVistos {
    const TDAOFactory* Item = nullptr;
    size_t Quantos = 0;
    const TDAOFactory* Ultimo = nullptr;
    bool Guarda = false;
  } FVariasAliquotasItem;
  void LiberaAcumulador(int prEmp, int prChave);              // drops a document's rows (and re-indexes the rest)
  TOKA_BASE_TTABMODELOLANMGR* FTABMODELOLANSql = nullptr;     // owned
  TOKA_BASE_TTABCSTICMSMGR* FDAOOKA_BASE_TTABCSTICMS = nullptr;  // owned
  TDAOFactory* FAcoesInco = nullptr;

  Currency FAliqICMSLay = Currency(-1), FAliqSTLay = Currency(-1), FBaseICMSLay = Currency(-1),
           FBaseIPILay = Currency(-1), FBaseSTLay = Currency(-1), FIsentasICMSLay = Currency(-1),
           FIsentasIPILay = Currency(-1), FOutrasICMSLay = Currency(-1), FOutrasIPILay = Currency(-1),
           FVlrIPILay = Currency(-1), FVlrSTLay = Currency(-1), FImpExcluidasLay = Currency(-1),
           FOutrosImpLay = Currency(-1), FImpSubstitutoLay = Currency(-1), FImpSubstituidoLay = Currency(-1);
  Currency FBICMSCONCLay, FALIQICMSCONCLay, FVLRICMSCONCLay;
  TDateTime FDataEmissaoLay = TDateTime(-1.0);
  int FNumDocIniLay = -1, FNumDocFimLay = -1;
  std::string FSerieLay = "#", FEspecieLay = "#", FModeloLay = "#", FCNPJLay = "#", FCSTICMSLay = "#",
              FOriginalCSTICMS = "#";
  Currency FFCPRETIDO = Currency(-1), FVLRMONOST = Currency(-1), FVLRMONOCONTAB = Currency(-1);
  Currency FIBSBase, FIBSValor, FIBSAliq_Mun, FIBSAliq_UF, FCBSBase, FCBSAliq, FCBSValor, FISBase, FISALiq,
      FISValor;
  Currency FVlrOriginalIPI = Currency(-1), FVlrOriginalST = Currency(-1);
  Currency FVlrContOriginal = Currency(-1), FBaseImcsOriginal = Currency(-1);
  bool FZerarImpSP = false, FTrataCST_060 = false, FImportaDapi = true, FImportaDapi_NaoLancarRepetidos = false,
       FProcessoTrocaCFOP = false, FDestacaValoresST = false;
  TTipoIsentasOutras FLancarEmIsenOut = tiNenhum;
  int FLancarEm = 0;
  // Identifiers handed to the item manager's running FCP-ST total: one per item line (company, entry,
  // line order), one per record.
  std::map<std::tuple<int, int, int>, int> FIdLinhasFCP;
  int FIdProdutoFCP = 0;
  int FDadosDoRegistro = 0;  // which of the document's values the current record gave
  // The company's standard reductions of the ICMS base read from its registry, by company and column
  // (read once a writer: the company query does not carry them).
  std::map<std::pair<int, std::string_view>, Currency> FReducoesEmpresa;
};

}  // namespace escrita
