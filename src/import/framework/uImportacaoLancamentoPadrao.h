#pragma once
// Base of the writers of imported entry headers. An importer owns one writer per entry kind and, for
// each document it reads, resets the writer (InicializaVariaveis), sets the header values one by one
// (Set...Lay) and calls SetRegistro: the writer finds or creates the participant, edits the entry
// already written in the run or appends one under a provisional key of the import, writes only the
// values the importer set and leaves the row in edit state for the kind's writer, which adds its own
// columns and posts. After its loop the importer asks for the automatic installments of every header
// it wrote (SetDadosParcelamentoAutomatico). The writer owns none of the managers it is handed.
// Also the list of header data of automatic installments the writers fill.
//
// Unset markers: integers and document numbers -1, currency -1.0000 (a value counts as set when it is
// above -1.0000), dates -1 (set when above 0), texts "#" (compared after trimming).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/kvt/RegistrosParcelamento.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TLancamentoPadraoMGR;
class TTPARGERMGR;
class TPaisMGR;
class TEmpresasMGR;
class TOKA_BASE_TTABMODELOLANMGR;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TOKA_INT_TRETENCAOMGR;
class TOKA_INT_TSPED_PIS_COFINSMGR;
class TMovParMGR;
class TPlano_PagamentoMGR;
class TInconsistencias_KVT;
class TfrStatusProcesso;
class TTERCEIROMGR;

// The entries of an import for automatic installments, one per (company, key). The list keeps its
// own copy of what AddLancamento receives.
class TStringListImportacao {
public:
  // Adds a copy of the record; an entry already listed takes the sum of its value and withheld taxes.
  void AddLancamento(const TDadosCabecalhoSLImportacao& prDados);
  int Count() const { return static_cast<int>(FItens.size()); }
  const TDadosCabecalhoSLImportacao& Items(int prIndex) const { return FItens.at(static_cast<size_t>(prIndex)); }
  // The listed entry of (company, key), nullptr when none.
  const TDadosCabecalhoSLImportacao* Find(int prCodEmp, int prChave) const;
  void Clear();

private:
  // Keyed by the pair (company, key): the digits of both written one after the other would make
  // company 1 key 23 and company 12 key 3 one entry.
  std::vector<TDadosCabecalhoSLImportacao> FItens;
  std::map<std::pair<int, int>, size_t> FIndice;
};

// The company's switches read by the writers ("TRUE" text columns of TEMPRESAS).
struct TEmpresaImportacao {
  int CodEmp = -1;
  bool LANCAPARCELAAUTO = false;
  bool RETPARCSLL = false, RETPARISSQN = false, RETPARIRRF = false, RETPARCOFINS = false, RETPARPIS = false;
  bool NAOVALIDACONTRATO = false;
};

class TImportacaoLancamentoPadrao : public TComponent {
  KVT_CLASS(TImportacaoLancamentoPadrao, TComponent)

public:
  // Creates, on the writer, the model table (loaded whole), the withholding parameters, the country
  // lookup, the general parameters and the company data; clears the handed references.
  explicit TImportacaoLancamentoPadrao(TComponent* prOwner);
  ~TImportacaoLancamentoPadrao() override;
  // The last provisional key handed to a new header (each new one takes the next).
  int GetSeqChave() const { return FSeqChave; }
  // Whether a new header, staged in an import session or held in memory, is numbered after the last
  // key the server handed out for its table (the keys the confirm will most likely give, so that it
  // has nothing to move) rather than from 1. Off by default: an import whose findings or checks name
  // the provisional keys as 1, 2 ... keeps them.
  void SetChavesPrevistas(bool prPrevistas) { FChavesPrevistas = prPrevistas; }

  // ---- the cycle of a header --------------------------------------------------------------------
  // Applied by the kinds after their header columns: with the general switch that zeroes cancelled
  // notes on and a cancelled situation on the row, the note value, freight, discount and withholdings
  // the writer holds become 0.
  virtual void ControlaSituacaoNF();
  // Whether the header exists (the kinds answer; the base never finds one).
  virtual bool ExisteRegistro();
  // Resets the layout values to "not given".
  virtual void InicializaVariaveis();
  // Resolves the participant, edits the existing header or appends one under the next provisional
  // key (or the capture id) and writes the base columns; the row stays in edit or insert state.
  // prSegundaPassada rewrites a header written earlier in the run and skips what is set once.
  virtual void SetRegistro(bool prSegundaPassada, bool prEditar);

  // ---- handed managers (never owned) ---------------------------------------------------------------
  // The entry manager written; an exchange-plan manager already set takes its consultation list.
  void SetDAOLancamento(TDAOFactory* prDAO);
  void SetDAOLancPadrao(TDAOFactory* prDAO) { SetDAOLancamento(prDAO); }
  TDAOFactory* GetDAOLancPadrao() const { return FDAOLancPadrao; }
  TLancamentoPadraoMGR* GetDAOLancamento() const;
  // The participant registry in memory; the entry manager without a participant manager takes it.
  void SetDAOTerceiro(TDAOFactory* prDAO);
  TDAOFactory* GetDAOTerceiro() const { return FDAOTerceiro; }
  void SetDAOMovPar(TMovParMGR* prDAO) { FDAOMovPar = prDAO; }
  void SetDAOAcoesTroca(TOKA_BASE_TPLANOACOESTROCAMGR* prDAO);
  TOKA_BASE_TPLANOACOESTROCAMGR* GetDAOAcoesTroca() const { return FDAOAcoesTroca; }
  void SetInconsistencias(TInconsistencias_KVT* prLista) { FInconsistencias = prLista; }
  // The general parameters the importer hands (not owned); without them the writer reads its own.
  void SetParGer(TTPARGERMGR* prParGer) { FParGerDado = prParGer; }
  // A company manager the writer then owns: the one it had is freed (an explicit transfer).
  void SetFDAOEmpresaSQL(std::unique_ptr<TEmpresasMGR> prDAO);
  // Loads the company data of prCodEmp for the working reference (nothing when already loaded) and
  // stands on its row: false, holding no row, when the company is not there.
  bool SetDAOEmpresaSQL(int prCodEmp);
  // The same for a writer that needs the company's row: a company not there refuses the document.
  void ExigeEmpresaSQL(int prCodEmp);
  TEmpresasMGR* GetDAOEmpresaSQL() const { return FDAOEmpresaSQL; }

  // ---- layout values -------------------------------------------------------------------------------
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetNumDocIniLay(const Variant& v) { FNumDocIniLay = v; }
  void SetNumDocFimLay(const Variant& v) { FNumDocFimLay = v; }
  void SetDataEmissaoLay(TDateTime v) { FDataEmissaoLay = v; }
  void SetEspecieLay(const std::string& v) { FEspecieLay = v; }
  void SetSerieLay(const std::string& v) { FSerieLay = v; }
  void SetSubSerieLay(const std::string& v) { FSubSerieLay = v; }
  void SetCodTerLay(int v) { FCodTerLay = v; }
  // Stored with the CNPJ/CPF/CEI/CAEPF mask.
  void SetCNPJTerLay(const std::string& v);
  void SetIETERLay(const std::string& v) { FIETERLay = v; }
  void SetUFTerLay(const std::string& v) { FUFTerLay = v; }
  void SetAltCodTerLay(int v) { FAltCodTerLay = v; }
  void SetRefLanLay(int v) { FRefLanLay = v; }
  void SetDataCancLay(TDateTime v) { FDataCancLay = v; }
  void SetChaveNFeLay(const std::string& v) {
    FChaveNFeLay = v;
    FChaveNFeComoDada = false;
  }
  // The key of a municipal service note as its import keeps it (letters included): stored as given,
  // not reduced to the digits of an access key.
  void SetChaveNFSeLay(const std::string& v) {
    FChaveNFeLay = v;
    FChaveNFeComoDada = true;
  }
  void SetCondPgtoLay(int v) { FCondPgtoLay = v; }
  void SetValorNotaLay(Currency v) { FValorNotaLay = v; }
  void SetVlrFreteLay(Currency v) { FVlrFreteLay = v; }
  void SetDescontoNotaLay(Currency v) { FDescontoNotaLay = v; }
  void SetVLRRETPISLay(Currency v) { FVLRRETPISLay = v; }
  void SetVLRRETCOFINSLay(Currency v) { FVLRRETCOFINSLay = v; }
  void SetVLRRETCSOCIALLay(Currency v) { FVLRRETCSOCIALLay = v; }
  void SetVLRRETIRLay(Currency v) { FVLRRETIRLay = v; }
  void SetVLRISSRETLay(Currency v) { FVLRISSRETLay = v; }
  void SetVlrBC(Currency v) { FVlrBC = v; }
  Currency GetVlrBC() const { return FVlrBC; }
  void SetCodTipoLay(int v) { FCodTipoLay = v; }
  void SetCODSTATUSLANLay(int v) { FCODSTATUSLANLay = v; }
  void SetCHAVETALONLAY(int v) { FCHAVETALONLAY = v; }
  void SetApelidoTerLay(const std::string& v) { FApelidoTerLay = v; }
  virtual void SetNomeTerLay(const std::string& v) { FNomeTerLay = v; }
  void SetIDPulvo(int v) { FIDPulvo = v; }
  void SetCodRecPis(int v) { FCodRecPis = v; }
  void SetCodRecCofins(int v) { FCodRecCofins = v; }
  void SetCodRecCSLL(int v) { FCodRecCSLL = v; }
  void SetCodRecIR(int v) { FCodRecIR = v; }
  void SetDescNatOp(const std::string& v);
  void SetDescPais(const std::string& v) { FDescPais = v; }
  void SetCodBrasil(int v) { FCodBrasil = v; }
  void SetImportarTerceiros(bool v) { FImportarTerceiros = v; }
  void SetMANTERTERCEIRO(bool v) { FMANTERTERCEIRO = v; }
  void SetManterPartTela(bool v) { FManterPartTela = v; }
  void SetIsSegregacao(bool v) { FIsSegregacao = v; }
  void SetManterParticipanteSegreg(bool v) { FManterParticipanteSegreg = v; }
  void SetCarregaTodasEmpresas(bool v) { FCarregaTodasEmpresas = v; }

  // Names the other-documents writer and its callers use.
  void SetCODEMP_Lay(int v) { SetCodEmpLay(v); }
  int GetCODEMP_Lay() const { return FCodEmpLay; }
  void SetCODTER_Lay(int v) { SetCodTerLay(v); }
  int GetCODTER_Lay() const { return FCodTerLay; }
  void SetCNPJ_Lay(const std::string& v) { SetCNPJTerLay(v); }
  const std::string& GetCNPJ_Lay() const { return FCNPJTerLay; }
  void SetNOMETER_Lay(const std::string& v) { SetNomeTerLay(v); }
  void SetAPELIDOTER_Lay(const std::string& v) { SetApelidoTerLay(v); }
  void SetSIGLAUFTER_Lay(const std::string& v) { SetUFTerLay(v); }
  void SetALTCODTER_Lay(int v) { SetAltCodTerLay(v); }

  // ---- results ----------------------------------------------------------------------------------
  // The key of the header just written and whether it was edited (sdEditDAO) or appended.
  int GetChaveLancamento() const { return FChaveLancamento; }
  TStateDAO GetStateDAOGerado() const { return FStateDAOGerado; }
  // The participant the last SetRegistro resolved or created (0: none) and its data.
  int GetCodTer() const { return FCodTer; }
  int GetCodTerResolvido() const { return FCodTer > 0 ? FCodTer : -1; }
  // The participant of the values set (document, registration, state, date) resolved as a header
  // would resolve it, without writing a header: found in the database, or among the run's new
  // participants, or (when participants are imported) added to them. Answers its code (0: none) and
  // leaves in prAlt 1 when the code is one of the run's, to be re-keyed at confirm.
  int ResolveParticipante(int& prAlt);
  const std::string& GetCNPJTer() const { return FCNPJTer; }
  int GetCodCidTer() const { return FCodCid; }
  // The note's header values as given (a service entry of the same note copies them).
  const Variant& GetNumDocIniLay() const { return FNumDocIniLay; }
  const Variant& GetNumDocFimLay() const { return FNumDocFimLay; }
  TDateTime GetDataEmissaoLay() const { return FDataEmissaoLay; }
  const std::string& GetSerieLay() const { return FSerieLay; }
  const std::string& GetEspecieLay() const { return FEspecieLay; }
  int GetAltCodTerLay() const { return FAltCodTerLay; }
  TDateTime GetDataCancLay() const { return FDataCancLay; }
  const std::string& GetChaveNFeLay() const { return FChaveNFeLay; }
  int GetCondPgtoLay() const { return FCondPgtoLay; }
  Currency GetVLRRETPISLay() const { return FVLRRETPISLay; }
  Currency GetVLRRETCOFINSLay() const { return FVLRRETCOFINSLay; }
  Currency GetVLRRETCSOCIALLay() const { return FVLRRETCSOCIALLay; }
  Currency GetVLRRETIRLay() const { return FVLRRETIRLay; }
  Currency GetVLRISSRETLay() const { return FVLRISSRETLay; }

  // ---- company, parameters, installments ---------------------------------------------------------
  // The company record of the layout company (read from TEMPRESAS when the company changes).
  const TEmpresaImportacao& GetDadosEmpresa();
  void SetDadosEmpresa(const TEmpresaImportacao& prDados) { FEmpresa = prDados; }
  // The general switch that zeroes the values of cancelled notes.
  bool GetZeraNota();
  // The company's PIS/COFINS configuration at the reference of the issue date (made on demand).
  TOKA_INT_TSPED_PIS_COFINSMGR* GetDAOIntEmp();
  // The movement kind of the installment manager: entries 1, exits 5, services 9, else 0.
  int GetTipoMovimento() const;
  // Whether the file's installments are kept (only the service writer keeps them).
  bool ManterParcela(int prCodEmp, bool prSetParcela);
  // The installments of every header of prList, after the import loop (see the implementation).
  void SetDadosParcelamentoAutomatico(int prCodEmp, const TStringListImportacao* prList,
                                      TfrStatusProcesso* prStatusProgresso,
                                      const std::vector<std::pair<std::string, TDadosParcelamentoNFS>>* prListaValoresParcelamento);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  // Participant resolution by FAltCodTerLay (1 registry in memory, 0 database, else none); then,
  // when participants are imported, the creation of one not found.
  virtual void SetDadosTerceiros();
  void AddTerceiro();
  // Whether the header is edited rather than appended: prEditar (the caller is on the row to edit),
  // or else the kind's ExisteRegistro.
  virtual bool LancamentoExistente(bool prEditar);
  // Whether the entry manager works on the import-session tables the bulk way (participants linked
  // by document and installments made by the database at the commit).
  virtual bool ModoLote() const;
  // Before the writer's first new document: with SetChavesPrevistas, a new header (staged or held)
  // is numbered after the last key handed out for its table (the keys its confirm will most likely
  // give); else from 1.
  void IniciaSeqChave(TDAOFactory& prDAO);
  // The current value of a column of the written row, or the empty value when absent.
  TField* Campo(const char* prCampo) const;
  TField* Campo(const TColunaDAO& prCampo) const;
  // Writes a column when the row has it.
  void Escreve(const char* prCampo, const Variant& prValor) const;
  void Escreve(const TColunaDAO& prCampo, const Variant& prValor) const;
  // The state abbreviation of a city ("" when unknown).
  // The state of a city of the registry (a city does not change state: each found once per writer).
  std::string SiglaUFCidade(int prCodCid);
  int CodigoUFSigla(const std::string& prSigla);
  std::map<int, std::string> FSiglasUFCidades;
  // The reference (YYYYMM) of a date, or the working reference for an unset date.
  static int ReferenciaData(TDateTime prData);
  // The SPED key of the written header when the entry manager serves a SPED file, else "".
  std::string ChaveSpedLancamento();

  static bool Dado(Currency v) { return v.Raw() > -10000; }
  static bool Dado(const std::string& v);
  static bool DataDada(TDateTime v) { return v.Value > 0; }
  // A document number as a whole number: NFS-e numbers reach 15 digits (year and sequence), so
  // 64 bits; -1 when it is none (empty, not a number).
  static int64_t InteiroVariant(const Variant& v);

  // References (not owned).
  TDAOFactory* FDAOLancPadrao = nullptr;
  TDAOFactory* FDAOTerceiro = nullptr;
  TMovParMGR* FDAOMovPar = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  TTPARGERMGR* FParGerDado = nullptr;
  // Owned (components of the writer).
  TPaisMGR* FPaisSQL = nullptr;
  TTPARGERMGR* FParGer = nullptr;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;
  TOKA_BASE_TTABMODELOLANMGR* FTABMODELOLANSql = nullptr;
  TOKA_INT_TRETENCAOMGR* wDAOConfRetencao = nullptr;
  TOKA_INT_TSPED_PIS_COFINSMGR* FDAOIntEmp = nullptr;
  TTERCEIROMGR* FDAOTerceiroNaBase = nullptr;
  // The last document looked up in the registry and the codes of the participants holding it.
  std::string FDocumentoNaBase;
  std::vector<int> FCodigosDocumentoNaBase;
  bool FDocumentoNaBaseLido = false;
  // What a note takes of the registered participant each document was found as, read once per run
  // (a document not found is looked up again: the run may register it).
  struct TTerceiroNaBase {
    int Codigo = 0, Pais = 0, Cidade = 0;
    std::string Nome, CNPJ;
  };
  std::map<std::string, TTerceiroNaBase> FTerceirosNaBase;
  TPlano_PagamentoMGR* FDAOPlanoPagamento = nullptr;
  bool FPlanoAcoesProprio = false;
  int FDAOIntEmpCodEmp = -1, FDAOIntEmpRef = -1;

  int FChaveLancamento = 0;
  int FCodEmpAnt = -1;
  int FSeqChave = 0;
  bool FSeqChaveIniciada = false;  // whether the first new document's numbering was decided
  bool FChavesPrevistas = false;
  int FCodTer = 0;
  int FCodCid = -1;
  std::string FNomeTer, FCNPJTer, FUFTer;
  int FCodPaisTer = 0;
  int FCodEmpLay = -1;
  Variant FNumDocIniLay = Variant(-1), FNumDocFimLay = Variant(-1);
  TDateTime FDataEmissaoLay = TDateTime(-1.0);
  std::string FEspecieLay = "#", FSerieLay = "#";
  int FCodTerLay = -1;
  std::string FCNPJTerLay = "#";
  std::string FUltimoCNPJ, FMascaraUltimoCNPJ;  // the last participant's number given and its masked form
  std::string FIETERLay = "#", FUFTerLay = "#";
  int FAltCodTerLay = -1;
  int FRefLanLay = -1;
  TDateTime FDataCancLay = TDateTime(-1.0);
  std::string FChaveNFeLay = "#";
  bool FChaveNFeComoDada = false;
  int FCondPgtoLay = -1;
  Currency FValorNotaLay = Currency(-1), FVlrFreteLay = Currency(-1), FDescontoNotaLay = Currency(-1);
  TStateDAO FStateDAOGerado = sdNoneDAO;
  std::string FSubSerieLay = "#";
  Currency FVLRRETPISLay = Currency(-1), FVLRRETCOFINSLay = Currency(-1), FVLRRETCSOCIALLay = Currency(-1),
           FVLRRETIRLay = Currency(-1);
  int FCodTipoLay = -1;
  bool FImportarTerceiros = false;
  int FCODSTATUSLANLay = -1;
  int FCHAVETALONLAY = -1;
  std::string FApelidoTerLay = "#";
  Currency FVlrBC = Currency(-1);
  int FIDPulvo = 0;
  bool FMANTERTERCEIRO = false;
  int FCodBrasil = 0;
  std::string FDescPais;
  bool FManterPartTela = false;
  std::string FNomeTerLay = "#";
  Currency FVLRISSRETLay = Currency(-1);
  bool FIsSegregacao = false, FManterParticipanteSegreg = false;
  bool FCarregaTodasEmpresas = false;
  int FCodRecPis = -1, FCodRecCofins = -1, FCodRecCSLL = -1, FCodRecIR = -1;
  std::string FDescNatOp;
  TEmpresaImportacao FEmpresa;
  // Whether the last SetRegistro wrote a header (false: skipped).
  bool FGravou = false;
  // Whether ControlaSituacaoNF zeroed the current note (a cancelled note with the switch on).
  bool FNotaZerada = false;
};

}  // namespace escrita
