#pragma once
// The item writer of imports: what the writers of one item line's declaration data read of it (the
// company's state, the natures of operation of the item manager) and the creation, in import mode,
// of the managers and writers of the SP ST-withheld, DAPI and DIME quadro 48 rows, attached to the
// item object as its aggregates.

#include <memory>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "entries/costcentres/uAplicaPlanoCCAuto.h"

#include "platform/rtl/Component.h"
#include "platform/rtl/ConjuntoChaves.h"
#include "platform/rtl/Currency.h"
#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TDAOFactory;
class TConexaoBanco;
class TNaturezaOperacaoMGR;
class TLancamentoItemPadraoMGR;
class TLancamentoItemEntSaiMGR;
class TLancamentoItemEntradaMGR;
class TLancamentoPadraoMGR;
class TOKA_EMP_TMOVIMPRETSPPADRAODBMGR;
class TOKA_EMP_TSTDAPIPADRAOMGR;
class TOKA_EMP_TMOVQ48PADRAOMGR;
class TImportacaoMovImpRetSPPadrao;
class TImportacaoIsentasOutrasDapiPadrao;
class TImportacaoQ48Padrao;
class TImportacaoMovCCPadrao;
class TOKA_BASE_TPLANOACOESCCAUTOMGR;
class TEmpresasMGR;
class TObservacaoMGR;
class TOKA_EMP_TC500MGR;
class TOKA_EMP_TD100PADRAOMGR;
class TOKA_EMP_TD500MGR;

// The staged exit headers of one import run that items imported without their headers in memory
// (the ICMS 115 import) take their reference, participant and payment condition from: one load
// per company and session, again when a key is missing. Owned by the run's importer.
class TCacheCabecalhosSaida : public TComponent {
  KVT_CLASS(TCacheCabecalhosSaida, TComponent)

public:
  // The header data of one staged exit: reference YYYYMM, payment condition, participant.
  struct TObjLancAux {
    int FRefLan = 0, FCondPgto = 0, FCodTer = 0;
  };
  using TComponent::TComponent;
  // The cache of the run whose importer is prOwner (made at first use).
  static TCacheCabecalhosSaida* DaExecucao(TComponent* prOwner);
  // The staged header of (company, session, key); false when even a reload does not find it.
  bool Localiza(TConexaoBanco& prConexao, int prCodEmp, int prSessao, int prChave, TObjLancAux& prDados);
  int Carregamentos() const { return FCarregamentos; }

private:
  std::map<std::string, TObjLancAux> FCabecalhos;
  int FCarregamentos = 0;
};

// prDAO on the row holding prCodigo in prColuna: the current row when it already holds it (the
// lines of a note ask for the same nature, participant and company line after line), else the
// first row the search finds. False when no row holds it.
bool NaLinhaDoCodigo(TDAOFactory* prDAO, const TColunaDAO& prColuna, int prCodigo);

// A value in the kind its column keeps, for the kinds the writers hand that differ from it: an
// amount to a float column goes as its double, a double to a money column as its amount, an integer
// to a text column as its digits; any other value as it comes. The cell ends as it would when the
// data layer converted the value as it came, without that conversion at every line.
Variant NoTipoDaColuna(TFieldType prTipo, Variant prValor);
// An amount written into prCampo in the kind of its column (some item tables keep their ICMS
// amounts in float columns).
void PoeMoedaNaColuna(TField& prCampo, Currency prValor);
// A code written into prCampo in the kind of its column (a text column takes its digits).
void PoeInteiroNaColuna(TField& prCampo, int64_t prValor);

class TImportacaoItemLancamentoPadrao : public TComponent {
  KVT_CLASS(TImportacaoItemLancamentoPadrao, TComponent)

public:
  explicit TImportacaoItemLancamentoPadrao(TComponent* prOwner);
  ~TImportacaoItemLancamentoPadrao() override;

  // The company data object (a row with BDSIGLAUF, the company's state as two letters; handed).
  void SetDadosEmpresa(TDAOFactory* prDados) { FDadosEmpresa = prDados; }
  TDAOFactory* GetDadosEmpresa() const { return FDadosEmpresa; }
  std::string GetSiglaUFEmpresa() const;
  // A text without the blanks (space and control bytes) at its ends, read in place: the writers
  // compare each value with the not-given marker "#" at every line.
  static std::string_view Aparado(std::string_view prTexto);

  // The item-line manager the item is written to, with its registry of natures (handed).
  void SetDAOItem(TLancamentoItemPadraoMGR* prItem);
  TLancamentoItemPadraoMGR* GetDAOItem() const { return FDAOItem; }
  // The item table as a goods item manager, of either side or of entries (null when it is not
  // one), found once when handed.
  TLancamentoItemEntSaiMGR* GetDAOItemEntSai() const { return FDAOItemEntSai; }
  TLancamentoItemEntradaMGR* GetDAOItemEntrada() const { return FDAOItemEntrada; }
  // The kind of the item table by its class name (the rules' test), told once when handed.
  bool ItemDeEntrada() const { return FItemDeEntrada; }
  bool ItemDeSaida() const { return FItemDeSaida; }
  bool ItemDeEntSai() const { return FItemEntSai; }
  // The natures of operation read: the one set here, else the item manager's.
  void SetDAONaturezaOperacao(TNaturezaOperacaoMGR* prNat) { FDAONaturezaOperacao = prNat; }
  TNaturezaOperacaoMGR* GetDAONaturezaOperacao() const;
  // Whether the nature is registered with tax substitution (bdSUBSTRIBNAT true).
  bool NaturezaSubstituicaoTributaria(int prCodNat) const;

  // Creates, in import mode, the SP ST-withheld, DAPI and quadro 48 managers of the item's side
  // (exits on their session tables with prHugeFile) and their writers, and attaches the managers
  // to the item manager as aggregates. Called once; the managers are owned by this writer.
  void CriaDadosDeclaracoes(bool prSaida, bool prHugeFile);

  TOKA_EMP_TMOVIMPRETSPPADRAODBMGR* GetDAOImpRetSP() const { return FDAOImpRetSP; }
  TOKA_EMP_TSTDAPIPADRAOMGR* GetDAOIsentasOutrasDapi() const { return FDAODapi; }
  TOKA_EMP_TMOVQ48PADRAOMGR* GetDAOQ48() const { return FDAOQ48; }
  TImportacaoMovImpRetSPPadrao* GetImportacaoImpRetSP() const { return FImpRetSP.get(); }
  TImportacaoIsentasOutrasDapiPadrao* GetImportacaoIsentasOutrasDapi() const { return FDapi.get(); }
  TImportacaoQ48Padrao* GetImportacaoQ48() const { return FQ48.get(); }

  // What the automatic cost-centre plans read of the current item of prDAOItemLancamento and of its
  // entry prDAOLancPadrao (a column the manager lacks reads as empty).
  static TDadosItemPlanoCC GetDadosItemPlanoCC(TDAOFactory* prDAOLancPadrao, TDAOFactory* prDAOItemLancamento);
  // Applies the company's automatic cost-centre plan to the current item (prMov "E" incoming, "S"
  // exits, "R" services), writing the lines through prImportacaoMovCC; the plan manager given is
  // used, else one is made for the call. False without the entry, the item or the record, or when
  // nothing was applied.
  static bool AplicaPlanoCCAuto(TComponent* prOwner, const std::string& prMov, bool prExcluirMesmoSemAplicar,
                                TOKA_BASE_TPLANOACOESCCAUTOMGR* prDAOPlanoAcoesCCAuto,
                                TImportacaoMovCCPadrao* prImportacaoMovCC, TDAOFactory* prDAOLancPadrao,
                                TDAOFactory* prDAOItemLancamento);
  // The same for the current exit item by the database, on the item's session: the log lines the
  // database wrote (also added to prLog when given). Nothing without the entry or the item.
  static std::vector<std::string> AplicaPlanoCCAutoPeloBanco(TComponent* prOwner, TDAOFactory* prDAOItemLancamento,
                                                             bool prExcluirMesmoSemAplicar,
                                                             TDAOFactory* prDAOLancPadrao,
                                                             TOKA_BASE_TPLANOACOESCCAUTOMGR* prLog = nullptr);

  // The automatic cost-centre plan of the concrete writers (handed; none: the plan is not applied).
  void SetImportacaoMovCC(TImportacaoMovCCPadrao* prWriter) { FImportacaoMovCC = prWriter; }
  void SetDAOPlanoAcoesCCAuto(TOKA_BASE_TPLANOACOESCCAUTOMGR* prDAO) { FDAOPlanoAcoesCCAuto = prDAO; }
  TImportacaoMovCCPadrao* GetImportacaoMovCC() const { return FImportacaoMovCC; }
  TOKA_BASE_TPLANOACOESCCAUTOMGR* GetDAOPlanoAcoesCCAuto() const { return FDAOPlanoAcoesCCAuto; }

  // --- Writing of one source record onto the item line of its nature ---
  // Unset markers: integers -1 (company, key and nature 0), currency -1.0000 (set when above it),
  // texts "#". Each record: InicializaVariaveis, the setters, SetRegistro; the concrete writer
  // then adds its own columns, posts the line and calls InsertKey.
  virtual void InicializaVariaveis();
  // Finds the item line of the record's company, key and original nature, or appends one with the
  // next order of the entry, and adds the record's common amounts. The line is left in edit state.
  virtual void SetRegistro(bool prTrocaGlobal, bool prVlrContabAjustado, bool prImpTxtKVT, bool prAplicaPlano);
  // The item line a product line of (prCodEmp, prChave, prCodNat) hangs on, before the product
  // line is complete: found as SetRegistro finds it, or appended with the next order of the entry
  // (company, key, nature, session) and posted; its order is answered. No amount is written:
  // SetRegistro, once the product line is complete, finds the same line and adds its amounts.
  virtual int PosicionaItem(int prCodEmp, int prChave, int prCodNat);
  // Whether the item line of the record exists (the current line, else the key cache of this run,
  // else a search of the manager when nothing was written yet); positions the manager on it.
  virtual bool ExisteRegistro();
  // Adds the accounting value with the company's add-ons (freight by its switch, insurance always,
  // PIS/COFINS when the source says so; the toll never).
  virtual void SetValorContabil(Currency prValor);
  // Adds the record's accounting value to the note value of its header, unless the source gave the
  // note its own value, and its discount to the note discount, unless the source gave that.
  virtual void SetValorNota(bool prAtuParcelamento);
  void InsertKey();
  void ClearCache() { FCacheChaves.Limpa(); }
  // Forgets the last order of an entry the run will not write lines to again (a Sintegra note
  // written whole), so that what the run keeps does not grow with the file.
  void EsqueceSeqSintegra(int prCodEmp, int prChave) { FSLQtd.erase(ChaveSeqSintegra(prCodEmp, prChave)); }
  // Resolves the record's observation in the registry (by text for the company, in upper case,
  // then among the shared ones; else by code; else by the observations created in this import).
  void SetDadosObservacao();

  // The observation registry (handed; the item manager's).
  void SetDAOObservacao(TObservacaoMGR* prDAO) { FDAOObservacao = prDAO; }
  TObservacaoMGR* GetDAOObservacao() const { return FDAOObservacao; }
  // The C500, D100 and D500 data of the entry: the writer takes each manager over (out of its
  // owner, when it had one) and frees it with itself; a second one frees the first.
  void SetDAO_C500(std::unique_ptr<TOKA_EMP_TC500MGR> prDAO);
  void SetDAO_D100(std::unique_ptr<TOKA_EMP_TD100PADRAOMGR> prDAO);
  void SetDAO_D500(std::unique_ptr<TOKA_EMP_TD500MGR> prDAO);
  TOKA_EMP_TC500MGR* GetDAO_C500() const { return FDAO_C500.get(); }
  TOKA_EMP_TD100PADRAOMGR* GetDAO_D100() const { return FDAO_D100.get(); }
  TOKA_EMP_TD500MGR* GetDAO_D500() const { return FDAO_D500.get(); }

  // The entry-header manager of the same import (handed).
  void SetDAOLancPadrao(TDAOFactory* prDAO);
  TDAOFactory* GetDAOLancPadrao() const { return FDAOLancPadrao; }
  // The header's table as a document header manager (null when it is none), found once when handed.
  TLancamentoPadraoMGR* GetLancamentoPadraoMGR() const { return FLancamentoPadraoMGR; }
  void SetSeqSintegra(bool v) { FSeqSintegra = v; }
  // Each record its own line (an analytic line of a document without items keeps its own tax
  // situation and amounts), instead of adding to the line of the same nature.
  void SetLinhaPorRegistro(bool v) { FLinhaPorRegistro = v; }

  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLay(int v) { FChaveLay = v; }
  void SetCodNatLay(int v) { FCodNatLay = v; }
  void SetRedBCICMSLay(Currency v) { FRedBCICMSLay = v; }
  void SetVlrContabLay(Currency v) { FVlrContabLay = v; }
  void SetVlrFrete(Currency v) { FVlrFrete = v; }
  void SetVlrPedagio(Currency v) { FVlrPedagio = v; }
  void SetVlrSeguro(Currency v) { FVlrSeguro = v; }
  void SetDescontoLay(Currency v) { FDescontoLay = v; }
  void SetVlrPISLay(Currency v) { FVlrPISLay = v; }
  void SetVlrCofinsLay(Currency v) { FVlrCofinsLay = v; }
  void SetSomaPISST(int v) { FSomaPISST = v; }
  void SetSomaCOFINSST(int v) { FSomaCOFINSST = v; }
  // The PIS and COFINS withheld by substitution of the record: the flags above add them to the
  // accounting value.
  void SetVlrPISSTLay(Currency v) { FVlrPISSTLay = v; }
  void SetVlrCofinsSTLay(Currency v) { FVlrCofinsSTLay = v; }
  void SetSomaVlrContabNegativo(bool v) { FSomaVlrContabNegativo = v; }
  void SetNomeObsLay(const std::string& v) { FNomeObsLay = v; }
  void SetNATRENDIR(int v) { FNATRENDIRLay = v; }
  void SetCodObsLay(int v) { FCodObsLay = v; }
  void SetAltCodObsLay(int v) { FAltCodObsLay = v; }
  void SetBCICMSREDLay(Currency v) { FBCICMSREDLay = v; }
  void SetCodTipoLay(int v) { FCodTipoLay = v; }
  void SetVlrImpostoImp(Currency v) { FVlrImpostoImp = v; }
  void SetVlrICMSLay(Currency v) { FVlrICMSLay = v; }
  void SetVlrAFRMMLay(Currency v) { FVlrAFRMMLay = v; }
  void SetBCSTSubstituidoLay(Currency v) { FBCSTSubstituidoLay = v; }
  void SetVLRSTSubstituidoLay(Currency v) { FVLRSTSubstituidoLay = v; }
  void SetVlrFCPLay(Currency v) { FVlrFCPLay = v; }
  void SetVlrFCPRetLay(Currency v) {
    FVlrFCPRetLay = v;
    FFCPRetDoRegistro = true;
  }
  void SetIsNibo(bool v) { FIsNibo = v; }

  int GetCodEmpLay() const { return FCodEmpLay; }
  int GetChaveLay() const { return FChaveLay; }
  int GetCodNatLay() const { return FCodNatLay; }
  Currency GetVlrContabLay() const { return FVlrContabLay; }
  Currency GetVlrPISLay() const { return FVlrPISLay; }
  Currency GetVlrCofinsLay() const { return FVlrCofinsLay; }
  int GetChaveLancamento() const { return FChaveLancamento; }
  int GetOrdemLancamento() const { return FOrdemLancamento; }
  TStateDAO GetStateDAOGerado() const { return FStateDAOGerado; }
  bool GetTrocaGlobal() const { return FTrocaGlobal; }
  bool GetImpPadraoTXT_KVT() const { return FImpPadraoTXT_KVT; }
  int GetCodObs() const { return FCodObs; }
  const std::string& GetNomeObs() const { return FNomeObs; }
  int GetCodObsLay() const { return FCodObsLay; }
  int GetAltCodObsLay() const { return FAltCodObsLay; }
  Currency GetRedBCICMSLay() const { return FRedBCICMSLay; }
  Currency GetBCICMSREDLay() const { return FBCICMSREDLay; }
  int GetCodTipoLay() const { return FCodTipoLay; }
  Currency GetVlrImpostoImp() const { return FVlrImpostoImp; }
  Currency GetVlrICMSLay() const { return FVlrICMSLay; }
  Currency GetVlrAFRMMLay() const { return FVlrAFRMMLay; }
  Currency GetBCSTSubstituidoLay() const { return FBCSTSubstituidoLay; }
  Currency GetVLRSTSubstituidoLay() const { return FVLRSTSubstituidoLay; }
  Currency GetVlrFCPLay() const { return FVlrFCPLay; }
  Currency GetVlrFCPRetLay() const { return FVlrFCPRetLay; }
  Currency GetVlrFrete() const { return FVlrFrete; }
  Currency GetVlrPedagio() const { return FVlrPedagio; }
  Currency GetVlrSeguro() const { return FVlrSeguro; }
  Currency GetDescontoLay() const { return FDescontoLay; }
  bool GetSomaVlrContabNegativo() const { return FSomaVlrContabNegativo; }
  bool GetIsNibo() const { return FIsNibo; }
  int GetCodEmpAnt() const { return FCodEmpAnt; }
  int GetChaveAnt() const { return FChaveAnt; }
  // Whether the record comes from a participant abroad (an import): the header's participant in
  // the header manager's registry with a country other than Brazil's; a participant the same run
  // creates has no code in the header yet, and is abroad when the header gives its state as "EX".
  bool ItemImportacao();

protected:
  static bool Dado(Currency v) { return v.Raw() > -Currency::cScale; }
  // The plans of the record (step 4 of SetRegistro, after the company data): the writers that
  // apply plans load them here, each once per writer. Nothing in this class.
  virtual void CarregaPlanos(bool /*prTrocaGlobal*/, bool /*prAplicaPlano*/) {}
  // Values of the document that the source may leave out of a later record: reset when the entry
  // changes, so that one document never writes the previous one's (those the record itself gave stay).
  virtual void InicializaDocumento();
  // The record's accounting value as the goods writers' adjustments grow it.
  void SetVlrContabLayInterno(Currency v) { FVlrContabLay = v; }
  // The company data of the record: the handed object when it holds the company, else the
  // writer's own, queried when the company changes.
  TDAOFactory* DadosEmpresaRegistro();
  TConjuntoChaves::TChave ChaveCache() const;
  static std::string ChaveSeqSintegra(int prCodEmp, int prChave);
  // Positions the header manager on the record's entry; false without it.
  bool LocalizaCabecalho();
  // The first steps of SetRegistro: the document's and the company's data when they change, the
  // item line of the record found or appended (left in edit or insert state) with its company,
  // key, session, observation and, when appended, nature. prSoPosicao (PosicionaItem, which only
  // wants the line's order): a line found that already holds all of these is left as it is, not
  // put in edit (its post would have its view and its rows' views rebuilt for nothing).
  void LocalizaLinha(bool prTrocaGlobal, bool prAplicaPlano, bool prSoPosicao = false);
  // The end of PosicionaItem: the line posted, its key kept for the run, the record's company and
  // key the last ones written; answers the line's order.
  int FechaPosicao();

private:
  void AdicionaAoValorContabil(Currency prValor);
  TImportacaoMovCCPadrao* FImportacaoMovCC = nullptr;
  TOKA_BASE_TPLANOACOESCCAUTOMGR* FDAOPlanoAcoesCCAuto = nullptr;
  int FCodEmpDoc = -1, FChaveDoc = -1;  // the document whose values are held
  int FCodBrasil = -1;                  // Brazil's country code, read once
  TObservacaoMGR* FDAOObservacao = nullptr;
  int FCodObs = 0, FCodObsLay = 0, FAltCodObsLay = -1, FCodTipoLay = -1;
  std::string FNomeObs;
  Currency FBCICMSREDLay = Currency(-1), FVlrImpostoImp = Currency(-1), FVlrICMSLay = Currency(-1),
           FVlrAFRMMLay = Currency(-1), FBCSTSubstituidoLay = Currency(-1), FVLRSTSubstituidoLay = Currency(-1),
           FVlrFCPLay = Currency(-1), FVlrFCPRetLay = Currency(0);
  bool FIsNibo = false, FFCPRetDoRegistro = false;
  std::unique_ptr<TOKA_EMP_TC500MGR> FDAO_C500;
  std::unique_ptr<TOKA_EMP_TD100PADRAOMGR> FDAO_D100;
  std::unique_ptr<TOKA_EMP_TD500MGR> FDAO_D500;
  TDAOFactory* FDadosEmpresa = nullptr;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;  // owned (component child)
  TDAOFactory* FDAOLancPadrao = nullptr;
  TLancamentoPadraoMGR* FLancamentoPadraoMGR = nullptr;  // FDAOLancPadrao as a header manager
  TLancamentoItemEntSaiMGR* FDAOItemEntSai = nullptr;     // FDAOItem as a goods item manager
  TLancamentoItemEntradaMGR* FDAOItemEntrada = nullptr;   // FDAOItem as an entries item manager
  bool FItemDeEntrada = false, FItemDeSaida = false, FItemEntSai = false;  // FDAOItem's kind by name
  int FCodEmpDaConsulta = -1;  // the company FDAOEmpresaSQL was last read for
  mutable int FCodEmpSiglaUF = -1;  // the company of FSiglaUFEmpresa (its state, as GetSiglaUFEmpresa reads it)
  mutable std::string FSiglaUFEmpresa;
  TConjuntoChaves FCacheChaves;  // keys of the item lines written in this run (company, entry, nature)
  std::map<std::string, int> FSLQtd;   // per entry, the last order used (Sintegra continuation)
  bool FSeqSintegra = false;
  bool FLinhaPorRegistro = false;
  int FSeqOrdem = 0;
  int FCodEmpAnt = -1, FChaveAnt = -1;
  int FChaveLancamento = 0, FOrdemLancamento = 0;
  TStateDAO FStateDAOGerado = sdNoneDAO;
  bool FTrocaGlobal = false, FImpPadraoTXT_KVT = false;
  int FCodEmpLay = 0, FChaveLay = 0, FCodNatLay = 0;
  Currency FRedBCICMSLay = Currency(-1), FVlrContabLay = Currency(-1), FVlrFrete = Currency(-1),
           FVlrPedagio = Currency(-1), FVlrSeguro = Currency(-1), FDescontoLay = Currency(-1),
           FVlrPISLay = Currency(-1), FVlrCofinsLay = Currency(-1), FVlrPISSTLay = Currency(-1),
           FVlrCofinsSTLay = Currency(-1);
  int FSomaPISST = -1, FSomaCOFINSST = -1, FNATRENDIRLay = -1;
  bool FSomaVlrContabNegativo = false;
  std::string FNomeObsLay = "#";
  TLancamentoItemPadraoMGR* FDAOItem = nullptr;
  TNaturezaOperacaoMGR* FDAONaturezaOperacao = nullptr;
  TOKA_EMP_TMOVIMPRETSPPADRAODBMGR* FDAOImpRetSP = nullptr;  // owned (component children)
  TOKA_EMP_TSTDAPIPADRAOMGR* FDAODapi = nullptr;
  TOKA_EMP_TMOVQ48PADRAOMGR* FDAOQ48 = nullptr;
  std::unique_ptr<TImportacaoMovImpRetSPPadrao> FImpRetSP;
  std::unique_ptr<TImportacaoIsentasOutrasDapiPadrao> FDapi;
  std::unique_ptr<TImportacaoQ48Padrao> FQ48;
};

}  // namespace escrita
