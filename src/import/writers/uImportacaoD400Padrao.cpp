#include "import/writers/uImportacaoD400Padrao.h"

#include "entries/sped/uOKA_EMP_TD400.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoRegistroPadrao.h"

namespace escrita {

namespace uImportacaoD400Padrao_ {

constexpr Currency cNaoDado = TRegistroImportacao::cMoedaNaoDada;

// Only exactly the marker is "not given": negative amounts are written.
void Moeda(TDAOFactory& d, const char* prCampo, Currency prValor) {
  if (prValor != cNaoDado) d.FieldByName(prCampo).SetAsCurrency(prValor);
}

void Inteiro(TDAOFactory& d, const char* prCampo, int prValor) {
  if (prValor != -1) d.FieldByName(prCampo).SetAsInteger(prValor);
}

void Texto(TDAOFactory& d, const char* prCampo, const std::string& prValor) {
  if (!prValor.empty()) d.FieldByName(prCampo).SetAsString(prValor);
}

// The next BDORDEM of the entry among the rows the manager holds.
int ProximaOrdem(TDAOFactory& d, int prEmp, int prChave) {
  int n = 0;
  for (d.First(); !d.Eof(); d.Next())
    if (d.FN("BDCODEMP").AsInteger() == prEmp && d.FN("BDCHAVE").AsInteger() == prChave &&
        d.FN("BDORDEM").AsInteger() > n)
      n = d.FN("BDORDEM").AsInteger();
  return n + 1;
}

}  // namespace uImportacaoD400Padrao_

// ---- D400 -----------------------------------------------------------------------------------------

TImportacaoD400Padrao::TImportacaoD400Padrao(TComponent*) { InicializaVariaveis(); }

void TImportacaoD400Padrao::InicializaVariaveis() {
  FCodEmp = FChave = FCodigo = FCodCta = FCodPlaPadrao = FCodTPla = FCodCSTPIS = FCodCSTCof = FCodNatRec = FSessaoRMD =
      -1;
  for (Currency* v : {&FVlrSer, &FVlrSeguro, &FVlrOutDesp, &FBCPIS, &FAliqPIS, &FVlPIS, &FBCCof, &FAliqCof, &FVlCof,
                      &FVlrServ, &FVlrSeguroTickets, &FVlrOutDespTickets})
    *v = uImportacaoD400Padrao_::cNaoDado;
  FSerieRMD.clear();
  FSubSerieRMD.clear();
  FNumeroRMD.clear();
}

bool TImportacaoD400Padrao::ExisteRegistro() {
  return TRegistroImportacao::EditaOuInclui(*FDAOD400, "BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChave)});
}

void TImportacaoD400Padrao::SetRegistro() {
  using namespace uImportacaoD400Padrao_;
  if (!FDAOD400) return;
  TDAOFactory& d = *FDAOD400;
  ExisteRegistro();
  d.FN("BDCODEMP").SetAsInteger(FCodEmp);
  d.FN("BDCHAVE").SetAsInteger(FChave);
  Inteiro(d, "BDCODIGO", FCodigo);
  Inteiro(d, "BDCODCTA", FCodCta);
  Inteiro(d, "BDCODPLAPADRAO", FCodPlaPadrao);
  Inteiro(d, "BDCODTPLA", FCodTPla);
  Moeda(d, "BDVLRSER", FVlrSer);
  Moeda(d, "BDVLRSEGURO", FVlrSeguro);
  Moeda(d, "BDVLROUTDESP", FVlrOutDesp);
  Inteiro(d, "BDCODCSTPIS", FCodCSTPIS);
  Moeda(d, "BDVL_BC_PIS", FBCPIS);
  Moeda(d, "BDALIQ_PIS", FAliqPIS);
  Moeda(d, "BDVL_PIS", FVlPIS);
  Inteiro(d, "BDCODCSTCOF", FCodCSTCof);
  Moeda(d, "BDVL_BC_COF", FBCCof);
  Moeda(d, "BDALIQ_COF", FAliqCof);
  Moeda(d, "BDVL_COF", FVlCof);
  Inteiro(d, "BDCODNATREC", FCodNatRec);
  Moeda(d, "BDVLR_SERV", FVlrServ);
  Moeda(d, "BDVLR_SEGURO", FVlrSeguroTickets);
  Moeda(d, "BDVLR_OUT_DESP", FVlrOutDespTickets);
  Inteiro(d, "BDSESSAO_RMD", FSessaoRMD);
  Texto(d, "BDSERIE_RMD", FSerieRMD);
  Texto(d, "BDSUBSERIE_RMD", FSubSerieRMD);
  Texto(d, "BDNUMERO_RMD", FNumeroRMD);
  TRegistroImportacao::GravaSessao(d);
  d.Post();
}

// ---- D411 -----------------------------------------------------------------------------------------

TImportacaoD411Padrao::TImportacaoD411Padrao(TComponent*) { InicializaVariaveis(); }

void TImportacaoD411Padrao::InicializaVariaveis() { FCodEmp = FChave = FCodigo = FNumDoc = -1; }

bool TImportacaoD411Padrao::ExisteRegistro() {
  TDAOFactory& d = *FDAOD411;
  if (d.SearchKey("BDCODEMP;BDCHAVE;BDNUMDOC", {Variant(FCodEmp), Variant(FChave), Variant(FNumDoc)})) {
    d.Edit();
    return true;
  }
  const int wOrdem = uImportacaoD400Padrao_::ProximaOrdem(d, FCodEmp, FChave);
  d.Append();
  d.FN("BDORDEM").SetAsInteger(wOrdem);
  return false;
}

void TImportacaoD411Padrao::SetRegistro() {
  if (!FDAOD411) return;
  TDAOFactory& d = *FDAOD411;
  ExisteRegistro();
  d.FN("BDCODEMP").SetAsInteger(FCodEmp);
  d.FN("BDCHAVE").SetAsInteger(FChave);
  d.FN("BDCODIGO").SetAsInteger(FCodigo);
  d.FN("BDNUMDOC").SetAsInteger(FNumDoc);
  TRegistroImportacao::GravaSessao(d);
  d.Post();
}

// ---- D420 -----------------------------------------------------------------------------------------

TImportacaoD420Padrao::TImportacaoD420Padrao(TComponent*)
    : FCidades(std::make_unique<TRegistroLeitura>("select c.BDCODCID, c.BDNOMCID, c.BDCODIBGE from TCIDADE c")) {
  InicializaVariaveis();
}

TImportacaoD420Padrao::~TImportacaoD420Padrao() = default;

void TImportacaoD420Padrao::InicializaVariaveis() {
  FCodEmp = FChave = FCodigo = FCodCid = -1;
  for (Currency* v : {&FVlrSerComp, &FBaseICMS, &FAliqICMS, &FVlrICMS}) *v = uImportacaoD400Padrao_::cNaoDado;
}

void TImportacaoD420Padrao::Cidade(TDAOFactory& d, int& prCodigo, std::string& prNome) {
  prCodigo = 0;
  prNome.clear();
  if (FCodCid <= 0) return;
  TDAOFactory* c = FCidades->Busca(d, "BDCODIBGE", {Variant(FCodCid)});
  if (!c) c = FCidades->Busca(d, "BDCODCID", {Variant(FCodCid)});
  if (!c) return;
  prCodigo = c->FN("BDCODCID").AsInteger();
  prNome = c->FN("BDNOMCID").AsString();
}

bool TImportacaoD420Padrao::ExisteRegistro() {
  TDAOFactory& d = *FDAOD420;
  int wCid = 0;
  std::string wNome;
  Cidade(d, wCid, wNome);
  // The row stores the city's code: a second line of the municipality finds it by that code.
  if (d.SearchKey("BDCODEMP;BDCHAVE;BDCODCID", {Variant(FCodEmp), Variant(FChave), Variant(wCid)})) {
    d.Edit();
    return true;
  }
  const int wOrdem = uImportacaoD400Padrao_::ProximaOrdem(d, FCodEmp, FChave);
  d.Append();
  d.FN("BDORDEM").SetAsInteger(wOrdem);
  return false;
}

void TImportacaoD420Padrao::SetRegistro() {
  using uImportacaoD400Padrao_::Moeda;
  if (!FDAOD420) return;
  TDAOFactory& d = *FDAOD420;
  ExisteRegistro();
  d.FN("BDCODEMP").SetAsInteger(FCodEmp);
  d.FN("BDCHAVE").SetAsInteger(FChave);
  d.FN("BDCODIGO").SetAsInteger(FCodigo);
  int wCid = 0;
  std::string wNome;
  Cidade(d, wCid, wNome);
  d.FN("BDCODCID").SetAsInteger(wCid);
  d.FN("BDNOMCID").SetAsString(wNome);
  Moeda(d, "BDVLRSERCOMP", FVlrSerComp);
  Moeda(d, "BDBASEICMS", FBaseICMS);
  Moeda(d, "BDALIQICMS", FAliqICMS);
  Moeda(d, "BDVLRICMS", FVlrICMS);
  TRegistroImportacao::GravaSessao(d);
  d.Post();
}

}  // namespace escrita
