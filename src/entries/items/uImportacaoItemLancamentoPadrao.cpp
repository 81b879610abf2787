/*
 * Turns import records into item lines of an entry. InicializaVariaveis clears the record's
 * fields, and SetRegistro then finds or appends the line through LocalizaLinha and adds the
 * record's amounts to it. SetValorNota afterwards carries the value, grown by the company's
 * add-ons, into the header, so it has to run after SetRegistro. InsertKey notes the line's
 * company, entry key and operation code, by which ExisteRegistro decides whether a later record
 * joins that line. The item and header managers are shared cursors that searches move. The last
 * part gathers an item's data and applies the accounting plans to it.
 */
#include "entries/items/uImportacaoItemLancamentoPadrao.h"

#include "entries/accounting/uImportacaoMovCCPadrao.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/Observacao.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/sped/uOKA_EMP_TC500DBMGR.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD500DBMGR.h"
#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/taxes/uOKA_EMP_TMOVIMPRETSP.h"
#include "entries/taxes/uOKA_EMP_TMOVQ48PADRAO.h"
#include "entries/taxes/uOKA_EMP_TSTDAPIPADRAO.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/PaisMGR.h"
#include "platform/kvt/dao/TextoIgual.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TImportacaoItemLancamentoPadrao::TImportacaoItemLancamentoPadrao(TComponent* prOwner) : TComponent(prOwner) {}

// The three pointers are cleared here without deleting what they point to.
TImportacaoItemLancamentoPadrao::~TImportacaoItemLancamentoPadrao() {
  FDadosEmpresa = nullptr;
  FDAOItem = nullptr;
  FDAONaturezaOperacao = nullptr;
}

// Prefers the row handed over in FDadosEmpresa to the writer's own company query. With neither one
// open on a row, the result is empty and nothing is cached.
std::string TImportacaoItemLancamentoPadrao::GetSiglaUFEmpresa() const {
  TDAOFactory* E = FDadosEmpresa ? FDadosEmpresa : FDAOEmpresaSQL;
  if (!E || !E->Active() || E->IsEmpty()) return std::string();
  // The own query's company keeps its state while it is the company read.
  const bool wPropria = !FDadosEmpresa && FCodEmpDaConsulta >= 0;
  if (wPropria && FCodEmpSiglaUF == FCodEmpDaConsulta) return FSiglaUFEmpresa;
  TField* f = E->FindField("BDSIGLAUF"_dao);
  std::string w = f ? UpperCase(Trim(f->AsString())) : std::string();
  // Just the own query's answer is cached, under the company code it was read for. A state taken
  // from FDadosEmpresa is read again at each call. A missing column is cached as an empty state.
  if (wPropria) {
    FCodEmpSiglaUF = FCodEmpDaConsulta;
    FSiglaUFEmpresa = w;
  }
  return w;
}

// Run before a new record is filled in. The marks for "not supplied" are not zero: FNATRENDIRLay
// starts at -1 because 0 is written as a value, and FNomeObsLay starts at "#". FVlrFCPRetLay is
// left out here because InicializaDocumento resets it once per document.
void TImportacaoItemLancamentoPadrao::InicializaVariaveis() {
  FChaveLancamento = FOrdemLancamento = 0;
  FCodEmpLay = FChaveLay = FCodNatLay = 0;
  FCodObs = FCodObsLay = 0;
  FNomeObs.clear();
  FAltCodObsLay = FCodTipoLay = -1;
  FRedBCICMSLay = FVlrContabLay = FVlrFrete = FVlrPedagio = FVlrSeguro = Currency(-1);
  FDescontoLay = FVlrPISLay = FVlrCofinsLay = FVlrPISSTLay = FVlrCofinsSTLay = Currency(-1);
  FBCICMSREDLay = FVlrImpostoImp = FVlrICMSLay = FVlrAFRMMLay = Currency(-1);
  FBCSTSubstituidoLay = FVLRSTSubstituidoLay = Currency(-1);
  FSomaPISST = FSomaCOFINSST = FNATRENDIRLay = -1;
  FSomaVlrContabNegativo = false;
  FFCPRetDoRegistro = false;
  FNomeObsLay = "#";
}

// Called when the company or entry key changes. An amount that came with the current record
// (FFCPRetDoRegistro) is kept, since the fields are already filled when LocalizaLinha gets here.
void TImportacaoItemLancamentoPadrao::InicializaDocumento() {
  if (!FFCPRetDoRegistro) FVlrFCPRetLay = Currency(0);
}

namespace importacao_item_padrao {

// Takes prDAO out of its owner: the writer frees it alone.
template <class T>
void Assume(std::unique_ptr<T>& prCampo, std::unique_ptr<T> prDAO) {
  // An owner deletes its components when it is destroyed, so a manager left in its list would be
  // deleted twice.
  if (prDAO && prDAO->Owner()) prDAO->Owner()->RemoveComponent(prDAO.get());
  // The manager held before is freed by this assignment, so pointers kept to it are invalid from
  // here on. A null prDAO just empties the field.
  prCampo = std::move(prDAO);
}

}  // namespace importacao_item_padrao

void TImportacaoItemLancamentoPadrao::SetDAO_C500(std::unique_ptr<TOKA_EMP_TC500MGR> prDAO) {
  importacao_item_padrao::Assume(FDAO_C500, std::move(prDAO));
}
void TImportacaoItemLancamentoPadrao::SetDAO_D100(std::unique_ptr<TOKA_EMP_TD100PADRAOMGR> prDAO) {
  importacao_item_padrao::Assume(FDAO_D100, std::move(prDAO));
}
void TImportacaoItemLancamentoPadrao::SetDAO_D500(std::unique_ptr<TOKA_EMP_TD500MGR> prDAO) {
  importacao_item_padrao::Assume(FDAO_D500, std::move(prDAO));
}

// Resolves the record's observation into FCodObs and FNomeObs. A name is tried when no code came,
// then the code in the registry, and last the code among the imported observations. If all fail,
// both fields keep what they had, which after InicializaVariaveis is 0 and empty, and
// LocalizaLinha then writes no observation code.
void TImportacaoItemLancamentoPadrao::SetDadosObservacao() {
  TObservacaoMGR* O = FDAOObservacao;
  if (!O) return;
  if (!O->Active()) O->GetConsultaObservacao();
  bool wAchou = false;
  const std::string wTexto = Trim(FNomeObsLay);
  if (FCodObsLay == 0 && wTexto != "#" && !wTexto.empty()) {
    // The company's own observations come before those with a null company, and within each the
    // text as written comes before its upper-case form. Without a company code both rounds search
    // the null company.
    const Variant wEmp = FCodEmpLay > 0 ? Variant(FCodEmpLay) : Variant();
    for (const Variant& e : {wEmp, Variant()}) {
      for (const std::string& t : {FNomeObsLay, UpperCase(FNomeObsLay)}) {
        wAchou = O->SearchKey("BDCODEMP;BDNOMEOBS", {e, Variant(t)});
        if (wAchou) break;
      }
      if (wAchou) break;
    }
  }
  if (!wAchou && FCodObsLay > 0) wAchou = O->SearchKey("BDCODEMP;BDCODOBS", {Variant(FCodEmpLay), Variant(FCodObsLay)});
  if (wAchou) {
    FCodObs = TDAOFactory::CampoInteiro(O, "BDCODOBS"_dao);
    FNomeObs = TDAOFactory::CampoTexto(O, "BDNOMEOBS"_dao);
  } else if (FCodObsLay > 0) {
    // The imported observations are keyed by company and code joined with a bar: company 12 with
    // code 5 is looked up as "12|5".
    if (const TDadosObservacao* d =
            O->GetDadosImpObservacao(std::to_string(FCodEmpLay) + "|" + std::to_string(FCodObsLay))) {
      FCodObs = d->bdCODOBS;
      FNomeObs = d->bdNOMEOBS;
    }
  }
}

// Works out the item's kind once, so that the code run for each record tests a flag or pointer.
// The cast pointers are null for an item of another kind, and a null prItem clears everything.
void TImportacaoItemLancamentoPadrao::SetDAOItem(TLancamentoItemPadraoMGR* prItem) {
  FDAOItem = prItem;
  FDAOItemEntSai = dynamic_cast<TLancamentoItemEntSaiMGR*>(prItem);
  FDAOItemEntrada = dynamic_cast<TLancamentoItemEntradaMGR*>(prItem);
  FItemDeEntrada = prItem && prItem->InheritsFrom("TLancamentoItemEntradaMGR");
  FItemDeSaida = prItem && prItem->InheritsFrom("TLancamentoItemSaidaMGR");
  FItemEntSai = prItem && prItem->InheritsFrom("TLancamentoItemEntSaiMGR");
}

void TImportacaoItemLancamentoPadrao::SetDAOLancPadrao(TDAOFactory* prDAO) {
  FDAOLancPadrao = prDAO;
  FLancamentoPadraoMGR = dynamic_cast<TLancamentoPadraoMGR*>(prDAO);
}

// True when the other party of the entry is foreign. Without a party code the header's state
// decides ("EX"); with one, the party's country is compared with Brazil's. A missing header, party
// or country counts as not an import. The search leaves the header and party managers on the rows
// found.
bool TImportacaoItemLancamentoPadrao::ItemImportacao() {
  TLancamentoPadraoMGR* H = FLancamentoPadraoMGR;
  TDAOFactory* T = H ? H->GetDAOTerceiros() : nullptr;
  if (!H || !LocalizaCabecalho()) return false;
  const int wCodTer = TDAOFactory::CampoInteiro(H, "BDCODTER"_dao);
  if (wCodTer <= 0) {
    TField* u = H->FindField("BDSIGLAUFTER"_dao);
    return u && !u->IsNull() && CampoTextoIgual(H, "BDSIGLAUFTER"_dao, "EX");
  }
  if (!T || !T->Active() || T->IsEmpty() || !T->SearchKey("BDCODTER", {Variant(wCodTer)})) return false;
  // The country column BDCODPAISLAYOUT wins where the party's table has it, even if it is null in
  // this row.
  TField* f = T->FindField("BDCODPAISLAYOUT"_dao);
  if (!f) f = T->FindField("BDCODPAIS"_dao);
  if (!f || f->IsNull()) return false;
  // Brazil's code is read from the country table at the first need and kept for the writer's life;
  // a negative value means not read yet.
  if (FCodBrasil < 0) {
    std::unique_ptr<TPaisMGR> wPais(TPaisMGR::CreateMgr(nullptr));
    wPais->SetConexao(&FDAOItem->Conexao());
    FCodBrasil = wPais->GetCodigoPais("BRASIL");
  }
  return f->AsInteger() != FCodBrasil;
}

// Gives the company row of FCodEmpLay, from FDadosEmpresa if it stands on that company, else from
// the own query. The query's manager is returned even when no such company was found, so the
// result can be an empty dataset, though not null.
TDAOFactory* TImportacaoItemLancamentoPadrao::DadosEmpresaRegistro() {
  if (FDadosEmpresa && !FDadosEmpresa->IsEmpty() &&
      TDAOFactory::CampoInteiro(FDadosEmpresa, "BDCODEMP"_dao) == FCodEmpLay)
    return FDadosEmpresa;
  if (!FDAOEmpresaSQL) FDAOEmpresaSQL = TEmpresasMGR::CreateMgr(this, false);
  // The company read last is asked for line after line: its row, still there, answers without
  // its code read again.
  if (FCodEmpDaConsulta == FCodEmpLay && FDAOEmpresaSQL->Active() && !FDAOEmpresaSQL->IsEmpty()) return FDAOEmpresaSQL;
  if (FDAOEmpresaSQL->GetCommandText().empty() || FDAOEmpresaSQL->IsEmpty() ||
      TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "BDCODEMP"_dao) != FCodEmpLay) {
    TTextoSQL w("Select * from SP_CONSULTAEMPRESAS_SIS(");
    w << GetRefMicro() << "," << FCodEmpLay << ",0)";
    FDAOEmpresaSQL->CommandText(w.Texto());
    FDAOEmpresaSQL->First();
  }
  // An empty result is noted as -1, which makes the next call query again and keeps
  // GetSiglaUFEmpresa from caching a state for it.
  FCodEmpDaConsulta = FDAOEmpresaSQL->IsEmpty() ? -1 : TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "BDCODEMP"_dao);
  return FDAOEmpresaSQL;
}

// The identity of a line within a run: company 12, entry 345 and operation 5102000 make one key,
// and a second record with the same three joins that line unless FLinhaPorRegistro is set.
TConjuntoChaves::TChave TImportacaoItemLancamentoPadrao::ChaveCache() const {
  return TConjuntoChaves::Numeros(static_cast<uint32_t>(FCodEmpLay), static_cast<uint32_t>(FChaveLay),
                                  static_cast<uint32_t>(FCodNatLay));
}

// Puts prDAO on the row whose column holds prCodigo, and skips the search when the cursor is
// already there. This pays off when consecutive records repeat a code. A null manager answers
// false.
bool NaLinhaDoCodigo(TDAOFactory* prDAO, const TColunaDAO& prColuna, int prCodigo) {
  if (!prDAO) return false;
  if (prDAO->Active()) {
    if (prDAO->IsEmpty()) {
      // An empty registry already ordered by the column (searched by it before) finds nothing, as
      // its search would, and is left as that search would leave it.
      if (prDAO->GetIndexFieldNamesProperty() == prColuna.Nome()) return false;
    } else if (!prDAO->Eof() && TDAOFactory::CampoInteiro(prDAO, prColuna) == prCodigo) {
      return true;
    }
  }
  return prDAO->SearchKey(std::string(prColuna.Nome()), {Variant(prCodigo)});
}

// Converts a value to the type a column holds in three cases: Currency to float, float to
// Currency, and integer to text (42 becomes "42"). Other pairings, null included, come back
// unchanged.
Variant NoTipoDaColuna(TFieldType prTipo, Variant prValor) {
  switch (prTipo) {
    case ftFloat:
      if (prValor.VarType() == TVarType::Currency) return Variant(prValor.AsCurrency().ToDouble());
      break;
    case ftCurrency:
      if (prValor.VarType() == TVarType::Float) return Variant(Currency(prValor.AsFloat()));
      break;
    case ftString:
    case ftMemo:
      if (const int64_t* i = prValor.InteiroPtr()) return Variant(std::to_string(*i));
      break;
    default: break;
  }
  return prValor;
}

// A float column is given a double and other columns a Currency, so callers need not know how the
// table declares the amount.
void PoeMoedaNaColuna(TField& prCampo, Currency prValor) {
  if (prCampo.DataType() == ftFloat)
    prCampo.SetAsFloat(prValor.ToDouble());
  else
    prCampo.SetAsCurrency(prValor);
}

// Text columns receive the decimal digits, so 42 is stored as "42"; the others are written as
// 64-bit integers.
void PoeInteiroNaColuna(TField& prCampo, int64_t prValor) {
  const TFieldType wTipo = prCampo.DataType();
  if (wTipo == ftString || wTipo == ftMemo)
    prCampo.SetAsString(std::to_string(prValor));
  else
    prCampo.SetAsLargeInt(prValor);
}

// Decides whether the record joins an existing line and, if so, leaves the item manager on it for
// LocalizaLinha to edit. With FLinhaPorRegistro set, each record gets its own line. The comparison
// uses BDCODNATORIGINAL, the operation code the record brought, so a line whose BDCODNAT was
// changed afterwards is still found.
bool TImportacaoItemLancamentoPadrao::ExisteRegistro() {
  if (FLinhaPorRegistro) return false;
  TLancamentoItemPadraoMGR* I = FDAOItem;
  // The row under the cursor is tried first, ahead of the key cache, so consecutive records of one
  // line need no search.
  if (!I->IsEmpty() && TDAOFactory::CampoInteiro(I, "BDCODEMP"_dao) == FCodEmpLay &&
      TDAOFactory::CampoInteiro(I, "BDCHAVE"_dao) == FChaveLay &&
      TDAOFactory::CampoInteiro(I, "BDCODNATORIGINAL"_dao) == FCodNatLay)
    return true;
  // Once the run has written lines, only those are looked for: a line stored before is not the
  // line of this record.
  if (!FCacheChaves.Vazio() && !FCacheChaves.Contem(ChaveCache())) return false;
  return I->SearchKey("BDCODEMP;BDCHAVE;BDCODNATORIGINAL", {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FCodNatLay)});
}

// Trims blanks, tabs and other control characters from both ends without copying. The result
// points into the caller's text and must not outlive it; a text of blanks gives an empty view.
std::string_view TImportacaoItemLancamentoPadrao::Aparado(std::string_view prTexto) {
  // The cast matters where char is signed: an accented letter would be negative there, compare
  // below the space and be trimmed.
  auto wBranco = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!prTexto.empty() && wBranco(prTexto.front())) prTexto.remove_prefix(1);
  while (!prTexto.empty() && wBranco(prTexto.back())) prTexto.remove_suffix(1);
  return prTexto;
}

// The separator keeps pairs apart: company 1 with entry 23 gives "1;23", while company 12 with
// entry 3 gives "12;3".
std::string TImportacaoItemLancamentoPadrao::ChaveSeqSintegra(int prCodEmp, int prChave) {
  return std::to_string(prCodEmp) + ";" + std::to_string(prChave);
}

// Call it once the line has its order and the item manager still stands on it, because BDORDEM is
// read from the current row. After the first call of a run, ExisteRegistro stops accepting stored
// lines found by search.
void TImportacaoItemLancamentoPadrao::InsertKey() {
  FCacheChaves.Insere(ChaveCache());
  if (!FSeqSintegra) return;
  const std::string wEntrada = ChaveSeqSintegra(FCodEmpLay, FChaveLay);
  const int wOrdem = TDAOFactory::CampoInteiro(FDAOItem, "BDORDEM"_dao);
  auto it = FSLQtd.find(wEntrada);
  if (it == FSLQtd.end())
    FSLQtd.emplace(wEntrada, wOrdem);
  else if (FStateDAOGerado == sdInsertDAO)
    it->second = wOrdem;
}

// Finds or creates the line of a key without adding amounts, and returns its order. The final true
// leaves a line that was found out of edit mode unless a column really has to change.
int TImportacaoItemLancamentoPadrao::PosicionaItem(int prCodEmp, int prChave, int prCodNat) {
  InicializaVariaveis();
  FCodEmpLay = prCodEmp;
  FChaveLay = prChave;
  FCodNatLay = prCodNat;
  FTrocaGlobal = FImpPadraoTXT_KVT = false;
  LocalizaLinha(false, false, true);
  return FechaPosicao();
}

// Posts when LocalizaLinha left the line in insert or edit state. InsertKey follows while the row
// is current, and the entry is then remembered so that its next line continues the same order
// sequence.
int TImportacaoItemLancamentoPadrao::FechaPosicao() {
  TLancamentoItemPadraoMGR* I = FDAOItem;
  if (I->GetState() == sdInsertDAO || I->GetState() == sdEditDAO) I->Post();
  InsertKey();
  FCodEmpAnt = FCodEmpLay;
  FChaveAnt = FChaveLay;
  return FOrdemLancamento;
}

// Puts the item manager on the record's line, found or appended, and fills its identifying
// columns. The line is not posted here. The observation is resolved first because its code is
// written into the line further down. The callers update FCodEmpAnt and FChaveAnt afterwards, as
// the comparisons here need the previous record's entry.
void TImportacaoItemLancamentoPadrao::LocalizaLinha(bool prTrocaGlobal, bool prAplicaPlano, bool prSoPosicao) {
  TLancamentoItemPadraoMGR* I = FDAOItem;
  if (FCodEmpLay != FCodEmpDoc || FChaveLay != FChaveDoc) {
    InicializaDocumento();
    FCodEmpDoc = FCodEmpLay;
    FChaveDoc = FChaveLay;
  }
  if (FDAOObservacao) SetDadosObservacao();
  // Plans are loaded again when the company differs from the previous record's, or when the caller
  // asks for it through either flag.
  if (FCodEmpLay >= 1 && (FCodEmpLay != FCodEmpAnt || prAplicaPlano || prTrocaGlobal)) {
    DadosEmpresaRegistro();
    CarregaPlanos(prTrocaGlobal, prAplicaPlano);
  }
  if (ExisteRegistro()) {
    if (!prSoPosicao) I->Edit();
    FOrdemLancamento = TDAOFactory::CampoInteiro(I, "BDORDEM"_dao);
    FStateDAOGerado = sdEditDAO;
  } else {
    // Orders restart at 1 for another entry, since the increment comes before use.
    if (FCodEmpLay != FCodEmpAnt || FChaveLay != FChaveAnt) FSeqOrdem = 0;
    if (FSeqSintegra) {
      auto it = FSLQtd.find(ChaveSeqSintegra(FCodEmpLay, FChaveLay));
      if (it != FSLQtd.end()) FSeqOrdem = it->second;
    }
    ++FSeqOrdem;
    // A line the run did not write (another writer's, or one the manager held) keeps its order:
    // the new line takes the next free one of the entry.
    while (I->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmpLay), Variant(FChaveLay), Variant(FSeqOrdem)}))
      ++FSeqOrdem;
    // Appending has to wait for the order search, which moves the same manager's cursor.
    I->Append();
    I->FieldByName("BDORDEM"_dao).SetAsInteger(FSeqOrdem);
    FOrdemLancamento = FSeqOrdem;
    FStateDAOGerado = sdInsertDAO;
  }
  // The company and key are the columns the line's own rows (products, rate rows, Simples Nacional
  // rows...) hang on. A new line takes the record's, whatever entry the header manager stands on
  // (its row gave the new line its own). A line found was found by them and holds them already:
  // writing them again would have every one of its rows looked for again under the same key.
  auto wEdita = [&] {
    // Edit mode is entered at the first real change, so positioning on a line that already holds
    // the right values causes no post.
    if (I->GetState() != sdInsertDAO && I->GetState() != sdEditDAO) I->Edit();
  };
  auto wInteiroDaLinha = [&](TField& f, int prValor) {
    if (FStateDAOGerado == sdInsertDAO || f.IsNull() || f.AsInteger() != prValor) {
      wEdita();
      f.SetAsInteger(prValor);
    }
  };
  if (FStateDAOGerado == sdInsertDAO) {
    I->FieldByName("BDCODEMP"_dao).SetAsInteger(FCodEmpLay);
    I->FieldByName("BDCHAVE"_dao).SetAsInteger(FChaveLay);
  }
  FChaveLancamento = FChaveLay;
  // The import session is written just for staged lines that have a session number and a column
  // for it.
  if (I->GetHugeFileForTpIntegracao() && I->GetSessaoImp() > 0)
    if (TField* f = I->FindField("BDSESSAO"_dao)) wInteiroDaLinha(*f, I->GetSessaoImp());
  // The code and name are replaced, but the registered text goes into BDOBSERVACAO only while that
  // column is null. SetRegistro may then overwrite it with the record's own text.
  if (FCodObs > 0) {
    wEdita();
    I->FieldByName("BDCODOBS"_dao).SetAsInteger(FCodObs);
    if (TField* f = I->FindField("BDNOMEOBS"_dao)) f->SetAsString(FNomeObs);
    if (TField* f = I->FindField("BDOBSERVACAO"_dao); f && f->IsNull() && !FNomeObs.empty()) f->SetAsString(FNomeObs);
  }
  // Both operation columns start equal on a new line. A line that was found keeps its BDCODNAT,
  // which may differ by now from the original code used to find it.
  if (FCodNatLay > 0 && FStateDAOGerado == sdInsertDAO) {
    I->FieldByName("BDCODNAT"_dao).SetAsInteger(FCodNatLay);
    if (TField* f = I->FindField("BDCODNATORIGINAL"_dao)) f->SetAsInteger(FCodNatLay);
  }
  // A note of CFOP 5929/6929 repeats a fiscal coupon: a regular header becomes situation 8.
  const int wNat = TDAOFactory::CampoInteiro(I, "BDCODNAT"_dao);
  // The operation is taken from the line, not from the record. Codes carry three digits after the
  // CFOP, so 5929001 belongs to 5929. Only a header in situation 0 changes; others are left as
  // they are.
  TDAOFactory* H = FDAOLancPadrao;
  if (H && !H->IsEmpty() && ((wNat >= 5929000 && wNat <= 5929999) || (wNat >= 6929000 && wNat <= 6929999)) &&
      (H->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLay)})) &&
      TDAOFactory::CampoInteiro(H, "BDCODSITNF"_dao) == 0) {
    H->Edit();
    H->FieldByName("BDCODSITNF"_dao).SetAsInteger(8);
    H->Post();
  }
}

// Adds one record to its line. Amounts accumulate: two records of the same key with discounts 10
// and 5 leave BDDESCONTO at 15, so applying a record twice doubles it. The line stays in insert or
// edit state, neither posted nor noted by InsertKey.
void TImportacaoItemLancamentoPadrao::SetRegistro(bool prTrocaGlobal, bool /*prVlrContabAjustado*/, bool prImpTxtKVT,
                                                  bool prAplicaPlano) {
  FTrocaGlobal = prTrocaGlobal;
  FImpPadraoTXT_KVT = prImpTxtKVT;
  LocalizaLinha(prTrocaGlobal, prAplicaPlano);
  TLancamentoItemPadraoMGR* I = FDAOItem;
  const std::string wObs = Trim(FNomeObsLay);
  // Comes after LocalizaLinha so that the text supplied by the record prevails over the registered
  // observation.
  if (wObs != "#" && !wObs.empty()) I->FieldByName("BDOBSERVACAO"_dao).SetAsString(FNomeObsLay);
  // A percentage cannot be summed, so the largest one is kept: records with 33.33, 40 and 20 leave
  // 40. Both sides are rounded to two places so that smaller differences do not count.
  if (Dado(FRedBCICMSLay)) {
    TField& f = I->FieldByName("BDREDBCICMS"_dao);
    if (RoundCurrency(f.AsCurrency(), 2) < RoundCurrency(FRedBCICMSLay, 2)) f.SetAsCurrency(FRedBCICMSLay);
  }
  auto wSoma = [&](const TColunaDAO& prCampo, Currency prValor) {
    TField& f = I->FieldByName(prCampo);
    f.SetAsCurrency(f.AsCurrency() + prValor);
  };
  if (Dado(FDescontoLay)) wSoma("BDDESCONTO"_dao, FDescontoLay);
  if (Dado(FVlrPISLay) || FSomaVlrContabNegativo) wSoma("BDVLRPIS"_dao, FVlrPISLay);
  if (Dado(FVlrCofinsLay) || FSomaVlrContabNegativo) wSoma("BDVLRCOFINS"_dao, FVlrCofinsLay);
  if (FNATRENDIRLay >= 0)
    if (TField* f = I->FindField("BDNATRENDIR"_dao)) f->SetAsInteger(FNATRENDIRLay);
  SetValorContabil(FVlrContabLay);
  // Set last, because LocalizaLinha relies on the previous entry to restart the order and reload
  // the plans.
  FCodEmpAnt = FCodEmpLay;
  FChaveAnt = FChaveLay;
}

// The line and the record's value must grow together: SetValorNota later adds FVlrContabLay to the
// header, and an add-on put in the line alone would leave the note's value short.
void TImportacaoItemLancamentoPadrao::AdicionaAoValorContabil(Currency prValor) {
  TField& f = FDAOItem->FieldByName("BDVLRCONTAB"_dao);
  f.SetAsCurrency(f.AsCurrency() + prValor);
  FVlrContabLay += prValor;
}

// Adds the record's value and its add-ons to the line. With a value of 100, freight of 10 that the
// company adds and insurance of 5, both the line's share and FVlrContabLay end at 115. When the
// value is turned down by the first test, the add-ons are skipped as well.
void TImportacaoItemLancamentoPadrao::SetValorContabil(Currency prValor) {
  if (!Dado(prValor) && !FSomaVlrContabNegativo) return;
  TField& f = FDAOItem->FieldByName("BDVLRCONTAB"_dao);
  // Written to the line alone: SetRegistro passes FVlrContabLay itself, so the record's value
  // already includes this part.
  f.SetAsCurrency(f.AsCurrency() + prValor);
  // The company's add-ons also go into the record's value, which the note value then takes.
  TDAOFactory* E = FCodEmpLay > 0 ? DadosEmpresaRegistro() : nullptr;
  // With no company code there is no row to ask, and each flag reads as off.
  auto wFlag = [&](const TColunaDAO& prCampo) {
    return E && CampoTextoIgual(E, prCampo, "TRUE");
  };
  // The item kind is tested first, which spares other items the header, party and country lookups.
  const bool wImportacao = FItemDeEntrada && ItemImportacao();
  if (wImportacao) {
    if (Dado(FVlrImpostoImp) && wFlag("BDSOMAIIVLRCONT"_dao)) AdicionaAoValorContabil(FVlrImpostoImp);
    if (Dado(FVlrICMSLay) && wFlag("BDSOMAICMSVLRCONT"_dao)) AdicionaAoValorContabil(FVlrICMSLay);
    if (Dado(FVlrAFRMMLay) && wFlag("BDSOMAAFRMMVLRCONT"_dao)) AdicionaAoValorContabil(FVlrAFRMMLay);
  }
  if (Dado(FVlrFrete) && wFlag("BDSOMFREVLRCONTAB"_dao)) AdicionaAoValorContabil(FVlrFrete);
  // Insurance depends on no company flag, unlike freight.
  if (Dado(FVlrSeguro)) AdicionaAoValorContabil(FVlrSeguro);
  const bool wPisCofImp = wImportacao && wFlag("BDSOMAPISCOFVLRCONT"_dao);
  // The PIS and COFINS withheld by substitution that the document adds to its value (its flags);
  // the PIS and COFINS of an import when the company adds them.
  if (FSomaPISST == 1 && Dado(FVlrPISSTLay)) AdicionaAoValorContabil(FVlrPISSTLay);
  if (FSomaCOFINSST == 1 && Dado(FVlrCofinsSTLay)) AdicionaAoValorContabil(FVlrCofinsSTLay);
  if (Dado(FVlrPISLay) && wPisCofImp) AdicionaAoValorContabil(FVlrPISLay);
  if (Dado(FVlrCofinsLay) && wPisCofImp) AdicionaAoValorContabil(FVlrCofinsLay);
}

// Leaves the header manager on the record's entry, searching only if it stands elsewhere. Callers
// may read or edit the header just when this returns true.
bool TImportacaoItemLancamentoPadrao::LocalizaCabecalho() {
  TDAOFactory* H = FDAOLancPadrao;
  if (!H || H->IsEmpty()) return false;
  if (TDAOFactory::CampoInteiro(H, "BDCODEMP"_dao) == FCodEmpLay && TDAOFactory::CampoInteiro(H, "BDCHAVE"_dao) == FChaveLay)
    return true;
  return H->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLay)});
}

// Adds the record's value and discount to the header, one record at a time: records of 115 and 50
// bring the note to 165. Call it once per record, after SetRegistro, when FVlrContabLay holds the
// add-ons.
void TImportacaoItemLancamentoPadrao::SetValorNota(bool /*prAtuParcelamento*/) {
  // Installment data are gathered only outside imports (an import's entries take theirs when
  // confirmed), so this writer, which writes staged lines, gathers none.
  TDAOFactory* H = FDAOLancPadrao;
  // A header marked with BDSETADOVALORNOTA 1 keeps its value and gains nothing from the items.
  if ((Dado(FVlrContabLay) || FSomaVlrContabNegativo) && LocalizaCabecalho() &&
      TDAOFactory::CampoInteiro(H, "BDSETADOVALORNOTA"_dao) != 1) {
    H->Edit();
    TField& f = H->FieldByName("BDVALORNOTA"_dao);
    f.SetAsCurrency(f.AsCurrency() + FVlrContabLay);
    H->Post();
  }
  // The discount has a condition of its own, so it can reach a header whose note value is fixed.
  if (Dado(FDescontoLay) && LocalizaCabecalho() &&
      !CampoTextoIgual(H, "BDDESCONTOAJUSTO"_dao, "TRUE")) {
    H->Edit();
    TField& f = H->FieldByName("BDDESCONTONOTA"_dao);
    f.SetAsCurrency(f.AsCurrency() + FDescontoLay);
    H->Post();
  }
}

// A manager set on the writer takes precedence over the item's own; the result is null when
// neither exists.
TNaturezaOperacaoMGR* TImportacaoItemLancamentoPadrao::GetDAONaturezaOperacao() const {
  if (FDAONaturezaOperacao) return FDAONaturezaOperacao;
  return FDAOItem ? FDAOItem->GetDAONaturezaOperacao() : nullptr;
}

// An unknown or non-positive code answers false. The search moves the shared operation manager, so
// a caller relying on its current row must position it again.
bool TImportacaoItemLancamentoPadrao::NaturezaSubstituicaoTributaria(int prCodNat) const {
  TNaturezaOperacaoMGR* wNat = GetDAONaturezaOperacao();
  if (!wNat || prCodNat <= 0) return false;
  if (!wNat->SearchKey("BDCODNAT", {Variant(prCodNat)})) return false;
  return wNat->FieldByName("BDSUBSTRIBNAT"_dao).AsBoolean();
}

void TImportacaoItemLancamentoPadrao::CriaDadosDeclaracoes(bool prSaida, bool prHugeFile) {
  // The set is built once; a later call changes nothing, even with another prSaida.
  if (FDAOImpRetSP) return;
  if (prSaida) {
    FDAOImpRetSP = TOKA_EMP_TMOVSAIIMPRETSPMGR::CreateMgr(this, true, true, prHugeFile);
    FDAODapi = TOKA_EMP_TMOVSAISTDAPIMGR::CreateMgr(this, true, false, true, prHugeFile);
    FDAOQ48 = TOKA_EMP_TMOVSAIQ48MGR::CreateMgr(this, true, true, prHugeFile);
    FImpRetSP = std::make_unique<TImportacaoMovImpRetSPSai>();
    FDapi = std::make_unique<TImportacaoIsentasOutrasDapiSai>();
  } else {
    // prHugeFile is not passed on for incoming entries: their staging follows the item manager's,
    // further down.
    FDAOImpRetSP = TOKA_EMP_TMOVENTIMPRETSPMGR::CreateMgr(this, true, true);
    FDAODapi = TOKA_EMP_TMOVENTSTDAPIMGR::CreateMgr(this, true, false, true);
    FDAOQ48 = TOKA_EMP_TMOVENTQ48MGR::CreateMgr(this, true, true);
    FImpRetSP = std::make_unique<TImportacaoMovImpRetSPEnt>();
    FDapi = std::make_unique<TImportacaoIsentasOutrasDapiEnt>();
  }
  FQ48 = std::make_unique<TImportacaoQ48Padrao>();
  // An entry staged in its import session gets its SP withholding, DAPI and quadro 48 rows staged
  // with it (the entries' commit copies them under its final key).
  if (!prSaida && FDAOItem && FDAOItem->GetHugeFileForTpIntegracao())
    for (TDAOFactory* d : {static_cast<TDAOFactory*>(FDAOImpRetSP), static_cast<TDAOFactory*>(FDAODapi),
                           static_cast<TDAOFactory*>(FDAOQ48)})
      d->ConfiguraHugeFileForTpIntegracao(FDAOItem->GetPacketRecords() > 0 ? FDAOItem->GetPacketRecords() : 2000);
  FImpRetSP->SetDaoMovImpRetSP(FDAOImpRetSP);
  FImpRetSP->SetImportacaoItemPadrao(this);
  FDapi->SetDaoIsentasOutras(FDAODapi);
  FDapi->SetImportacaoItemPadrao(this);
  FQ48->SetDaoQ48(FDAOQ48);
  // Staged rows only: a manager left unopened would read the stored rows at its first search, and a
  // staged key equal to a stored one would then add onto a row of another entry.
  for (TDAOFactory* d : {static_cast<TDAOFactory*>(FDAOImpRetSP), static_cast<TDAOFactory*>(FDAODapi),
                         static_cast<TDAOFactory*>(FDAOQ48)})
    if (!d->GetHugeFileForTpIntegracao() && !d->Active()) {
      // A condition that is never true opens the table's structure with no rows, so the manager is
      // active before its first search.
      TTextoSQL w("select * from ");
      w.Identificador(d->GetTableName());
      w << " where 1 = 0";
      d->CommandText(w.Texto());
    }
  if (FDAOItem) {
    // The item's session reaches the staged rows of its declaration data.
    for (TDAOFactory* d : {static_cast<TDAOFactory*>(FDAOImpRetSP), static_cast<TDAOFactory*>(FDAODapi),
                           static_cast<TDAOFactory*>(FDAOQ48)})
      if (d->GetHugeFileForTpIntegracao() && d->GetSessaoImp() == 0) d->SetSessaoImp(FDAOItem->GetSessaoImp());
    // Attached last, when the three managers are already open or staged and hold their session.
    FDAOItem->AddAggregateDAO({FDAOImpRetSP, FDAODapi, FDAOQ48}, 2);
  }
}

namespace importacao_item_plano_cc {

// Reads through text, so numeric and text columns both work: " 12 " gives 12. A missing column, a
// null or a text that is no number gives 0.
int InteiroCampo(TDAOFactory* prDao, const char* prCampo) {
  TField* f = prDao->FindField(prCampo);
  return f && !f->IsNull() ? StrToIntDef(Trim(f->AsString()), 0) : 0;
}

// The current item, as the plans read it.
class TItemPlanoCCAtual : public TItemLancamentoPlanoCC {
public:
  // Holds a copy of the data, so later moves of the header or item cursor do not change what the
  // plans read.
  explicit TItemPlanoCCAtual(TDadosItemPlanoCC prDados) : FDados(std::move(prDados)) {}
  TDadosItemPlanoCC GetDadosItemPlanoCC() const override { return FDados; }

private:
  TDadosItemPlanoCC FDados;
};

}  // namespace importacao_item_plano_cc

// Copies the current header and item rows into one structure. A manager that is null, closed or
// empty leaves its half at the defaults, which AplicaPlanoCCAuto detects by testing the dates for
// zero. The managers are read where they stand; matching header to item is up to the caller.
TDadosItemPlanoCC TImportacaoItemLancamentoPadrao::GetDadosItemPlanoCC(TDAOFactory* prDAOLancPadrao,
                                                                      TDAOFactory* prDAOItemLancamento) {
  using namespace importacao_item_plano_cc;
  TDadosItemPlanoCC d;
  if (prDAOLancPadrao && prDAOLancPadrao->Active() && !prDAOLancPadrao->IsEmpty()) {
    d.DataEmissao = prDAOLancPadrao->CampoData("BDDATAEMISSAO");
    d.DataEntrada = prDAOLancPadrao->CampoData("BDDATAENTRADAENT");
    d.Terceiro = InteiroCampo(prDAOLancPadrao, "BDCODTER");
    if (TField* f = prDAOLancPadrao->FindField("BDCNPJ"_dao)) d.CNPJ = Trim(f->AsString());
    d.CondPgto = InteiroCampo(prDAOLancPadrao, "BDCONDPGTO");
    d.CodCid = InteiroCampo(prDAOLancPadrao, "BDCODCID");
    d.TipLan = InteiroCampo(prDAOLancPadrao, "BDTIPLAN");
  }
  if (prDAOItemLancamento && prDAOItemLancamento->Active() && !prDAOItemLancamento->IsEmpty()) {
    d.Empresa = InteiroCampo(prDAOItemLancamento, "BDCODEMP");
    d.Chave = InteiroCampo(prDAOItemLancamento, "BDCHAVE");
    d.Ordem = InteiroCampo(prDAOItemLancamento, "BDORDEM");
    // This is the line's present operation, not BDCODNATORIGINAL.
    d.CFOP = InteiroCampo(prDAOItemLancamento, "BDCODNAT");
    d.CodATVM = InteiroCampo(prDAOItemLancamento, "BDCODATVM");
    if (TField* f = prDAOItemLancamento->FindField("BDVLRCONTAB"_dao)) d.VlrContabil = f->AsCurrency();
    d.Sessao = prDAOItemLancamento->GetSessaoImp();
  }
  return d;
}

// Applies the automatic plan to the current item, and returns false without applying it when the
// movement writer, the header manager or a current item is missing. prMov "E" makes the entry date
// the one required; other values look at the issue date.
bool TImportacaoItemLancamentoPadrao::AplicaPlanoCCAuto(TComponent* prOwner, const std::string& prMov,
                                                        bool prExcluirMesmoSemAplicar,
                                                        TOKA_BASE_TPLANOACOESCCAUTOMGR* prDAOPlanoAcoesCCAuto,
                                                        TImportacaoMovCCPadrao* prImportacaoMovCC,
                                                        TDAOFactory* prDAOLancPadrao, TDAOFactory* prDAOItemLancamento) {
  if (!prImportacaoMovCC || !prDAOLancPadrao || !prDAOItemLancamento) return false;
  if (!prDAOItemLancamento->Active() || prDAOItemLancamento->IsEmpty()) return false;
  // When the caller passes no plan manager, one is created on the item's connection and freed on
  // return. Passing one avoids creating it for each item.
  std::unique_ptr<TOKA_BASE_TPLANOACOESCCAUTOMGR> wProprio;
  if (!prDAOPlanoAcoesCCAuto) {
    wProprio.reset(TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(nullptr));
    wProprio->SetConexao(&prDAOItemLancamento->Conexao());
    prDAOPlanoAcoesCCAuto = wProprio.get();
  }
  TDadosItemPlanoCC wDados = GetDadosItemPlanoCC(prDAOLancPadrao, prDAOItemLancamento);
  // An ICMS 115 item has no header in memory: the staged exit header of its key gives the data.
  const bool wSemData = (prMov == "E" ? wDados.DataEntrada : wDados.DataEmissao).Value <= 0;
  // Taken before the staged data is used, since it tells whether a header is in memory, not
  // whether one was staged.
  const bool wSemCabecalho = !prDAOLancPadrao->Active() || prDAOLancPadrao->IsEmpty();
  if (wSemData && prOwner && SameText(prOwner->ClassName(), "TImportacaoICMS115DBMGR") && wSemCabecalho) {
    TCacheCabecalhosSaida::TObjLancAux c;
    if (TCacheCabecalhosSaida::DaExecucao(prOwner)->Localiza(prDAOItemLancamento->Conexao(), wDados.Empresa,
                                                               wDados.Sessao, wDados.Chave, c) &&
        c.FRefLan > 0) {
      // FRefLan holds year and month together: 202403 gives 2024 and 3, hence the date 1 March
      // 2024. The staged row supplies no day, so the first is used.
      wDados.DataEmissao = EncodeDate(c.FRefLan / 100, c.FRefLan % 100, 1);
      wDados.Terceiro = c.FCodTer;
      wDados.CondPgto = c.FCondPgto;
    }
  }
  // Without a header of the item (none held, none staged) there is nothing to apply the plan by.
  if (wSemCabecalho && wDados.DataEmissao.Value <= 0 && wDados.DataEntrada.Value <= 0) return false;
  // Built after the staged header's data is in place, because it copies wDados.
  const importacao_item_plano_cc::TItemPlanoCCAtual wItem(wDados);
  // The namespace is needed: the bare name would find this member instead of the function that
  // applies the plan.
  return escrita::AplicaPlanoCCAuto(wItem, prMov, prExcluirMesmoSemAplicar, prDAOPlanoAcoesCCAuto, prImportacaoMovCC);
}

// Keeps one cache per owner by looking for it among the owner's components before creating it. The
// owner frees it, so the headers last as long as the import that owns them. prOwner must not be
// null.
TCacheCabecalhosSaida* TCacheCabecalhosSaida::DaExecucao(TComponent* prOwner) {
  for (int i = 0; i < prOwner->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TCacheCabecalhosSaida*>(prOwner->Components(i))) return c;
  return new TCacheCabecalhosSaida(prOwner);
}

// Finds a staged exit header by company, session and key ("12|7|345"). The first miss loads the
// whole session in one query, and later items are answered from memory. A key still missing
// queries again at its next request, which lets headers staged since then be found. prDados is
// left untouched on false.
bool TCacheCabecalhosSaida::Localiza(TConexaoBanco& prConexao, int prCodEmp, int prSessao, int prChave, TObjLancAux& prDados) {
  auto wChave = [](int e, int s, int k) { return std::to_string(e) + "|" + std::to_string(s) + "|" + std::to_string(k); };
  auto it = FCabecalhos.find(wChave(prCodEmp, prSessao, prChave));
  if (it == FCabecalhos.end()) {
    TTextoSQL w("select BDCHAVE, BDREFLAN, BDCONDPGTO, BDCODTER from TMP_OKA_EMP_TMOVSAI_TEMP where BDCODEMP = ");
    w << prCodEmp << " and BDSESSAO = " << prSessao;
    ++FCarregamentos;
    // Null columns become 0; AplicaPlanoCCAuto relies on this when it accepts a header only with
    // FRefLan above 0.
    auto wInt = [](const Variant& v) { return v.IsNull() ? 0 : v.AsInteger(); };
    for (const auto& l : prConexao.ConsultaSQL(w.Texto()))
      FCabecalhos[wChave(prCodEmp, prSessao, wInt(l[0]))] = TObjLancAux{wInt(l[1]), wInt(l[2]), wInt(l[3])};
    it = FCabecalhos.find(wChave(prCodEmp, prSessao, prChave));
    if (it == FCabecalhos.end()) return false;
  }
  prDados = it->second;
  return true;
}

// Same item data as AplicaPlanoCCAuto, but handed to the variant that works through the item's
// connection. The staged exit headers are not consulted, so an empty header manager leaves dates
// and party at their defaults. The list is empty when there is no current item.
std::vector<std::string> TImportacaoItemLancamentoPadrao::AplicaPlanoCCAutoPeloBanco(
    TComponent* /*prOwner*/, TDAOFactory* prDAOItemLancamento, bool prExcluirMesmoSemAplicar,
    TDAOFactory* prDAOLancPadrao, TOKA_BASE_TPLANOACOESCCAUTOMGR* prLog) {
  if (!prDAOLancPadrao || !prDAOItemLancamento) return {};
  if (!prDAOItemLancamento->Active() || prDAOItemLancamento->IsEmpty()) return {};
  const importacao_item_plano_cc::TItemPlanoCCAtual wItem(GetDadosItemPlanoCC(prDAOLancPadrao, prDAOItemLancamento));
  return escrita::AplicaPlanoCCAutoPeloBanco(prDAOItemLancamento->Conexao(), wItem, prExcluirMesmoSemAplicar, prLog);
}

}  // namespace escrita
