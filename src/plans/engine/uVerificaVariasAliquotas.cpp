#include "plans/engine/uVerificaVariasAliquotas.h"

#include <map>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uVerificaVariasAliquotas_ {

int Inteiro(TDAOFactory* d, const char* prCampo) { return TDAOFactory::CampoInteiro(d, prCampo); }
Currency Valor(TDAOFactory* d, const char* prCampo) { return TDAOFactory::CampoMoeda(d, prCampo); }

// An integer of a detail row: "null" when 0 (key columns are always written as numbers).
void InteiroOuNulo(TTextoSQL& s, int prValor) {
  if (prValor == 0)
    s << "null";
  else
    s << prValor;
}

// Product, revenue nature and the PIS/COFINS situations of a detail row, each "null" when 0.
void CodigosDetalhe(TTextoSQL& s, const TObjectAliqC425& d) {
  InteiroOuNulo(s, d.CODPROD);
  s << ", ";
  InteiroOuNulo(s, d.CODNATREC);
  s << ", ";
  InteiroOuNulo(s, d.CODCSTCOF);
  s << ", ";
  InteiroOuNulo(s, d.CODCSTPIS);
}

// The quantities and PIS/COFINS amounts of a detail row, from BDQTDACU to BDALIQ_COFINS_QUANT.
void ValoresDetalhe(TTextoSQL& s, const TObjectAliqC425& d) {
  s << ", " << d.QTDACU << ", " << d.VLRACU << ", " << d.VLRPIS << ", " << d.VL_BC_PIS << ", " << d.ALIQ_PIS << ", "
    << d.QUANT_BC_PIS << ", " << d.ALIQ_PIS_QUANT << ", " << d.VL_BC_COFINS << ", " << d.ALIQ_COFINS << ", "
    << d.QUANT_BC_COFINS << ", " << d.ALIQ_COFINS_QUANT << ", ";
}

void AdicionaSemRepetir(TStringListSQL& prLista, const std::string& prSQL) {
  for (int i = 0; i < prLista.Count(); ++i)
    if (prLista[i] == prSQL) return;
  prLista.Add(prSQL);
}

// Runs the statements in one transaction; a failure is shown and answers false.
bool Executa(TDAOFactory* prDao, const TStringListSQL& prLista) {
  if (prLista.Count() == 0) return true;
  const std::string wErro = prDao->Executa_Script(prLista);
  if (wErro.empty()) return true;
  MessageDlgKVT("Erro na alteração de várias alíquotas!\rErro: " + wErro, mtWarning, {mbOK}, 0);
  return false;
}

}  // namespace uVerificaVariasAliquotas_

using namespace uVerificaVariasAliquotas_;

TObjectAliq::TObjectAliq() : C425(std::make_unique<TStringList>(true)) {}
TObjectAliq::~TObjectAliq() = default;

// ---- item lines

TVerificaVariasAliquotas::TVerificaVariasAliquotas(TComponent* prOwner)
    : TComponent(prOwner), FListaObj(std::make_unique<TStringList>(true)) {}

TVerificaVariasAliquotas::~TVerificaVariasAliquotas() { FDao = nullptr; }

std::string TVerificaVariasAliquotas::GetValor(Currency prValor) {
  TTextoSQL s;
  s << prValor;
  return s.Texto();
}

TObjectAliq* TVerificaVariasAliquotas::GetObjeto() {
  // Keyed by the four values: item order 12 of key 3 and order 2 of key 31 stay apart.
  const std::string wChave = std::to_string(Inteiro(FDao, "BDCODEMP")) + "." + std::to_string(Inteiro(FDao, "BDCHAVE")) +
                             "." + std::to_string(Inteiro(FDao, "BDORDEM")) + "." +
                             std::to_string(Valor(FDao, "BDALIQICMS").Raw());
  const int i = FListaObj->IndexOf(wChave);
  if (i >= 0) return static_cast<TObjectAliq*>(FListaObj->Objects(i));
  auto* g = new TObjectAliq;
  FListaObj->AddObject(wChave, g);
  return g;
}

void TVerificaVariasAliquotas::SetListaAliquotas() {
  TObjectAliq* g = GetObjeto();
  g->CODEMP = Inteiro(FDao, "BDCODEMP");
  g->CHAVE = Inteiro(FDao, "BDCHAVE");
  g->ORDEM = Inteiro(FDao, "BDORDEM");
  g->ALIQICMS = Valor(FDao, "BDALIQICMS");
  g->BASEICMS += Valor(FDao, "BDBASEICMS");
  g->REDBCICMS += Valor(FDao, "BDREDBCICMS");
  g->BASEREDICMS += Valor(FDao, "BDBASEREDICMS");
  g->VLRICMS += Valor(FDao, "BDVLRICMS");
  g->ISENTASICMS += Valor(FDao, "BDISENTASICMS");
  g->OUTRASICMS += Valor(FDao, "BDOUTRASICMS");
  TTextoSQL s("delete from ");
  s.Identificador(FTabelaVarAliq) << " where bdcodemp = " << g->CODEMP << " and bdchave = " << g->CHAVE
                                  << " and bdordem = " << g->ORDEM;
  AdicionaSemRepetir(FListaSql, s.Texto());
}

void TVerificaVariasAliquotas::SetMaisDeUmaAliquota(int prCodEmp, int prChave, int prOrdem) {
  for (int i = 0; i < FListaObj->Count(); ++i) {
    auto* g = static_cast<TObjectAliq*>(FListaObj->Objects(i));
    if (g->CODEMP == prCodEmp && g->CHAVE == prChave && g->ORDEM == prOrdem) g->ITEM = false;
  }
}

void TVerificaVariasAliquotas::GeraScriptItem(int prIndice) {
  auto* g = static_cast<TObjectAliq*>(FListaObj->Objects(prIndice));
  TTextoSQL s("update ");
  s.Identificador(FTableNameItens) << " set BDALIQICMS = " << g->ALIQICMS << ", BDBASEICMS = " << g->BASEICMS
                                   << ", BDISENTASICMS = " << g->ISENTASICMS << ", BDOUTRASICMS = " << g->OUTRASICMS
                                   << ", BDVLRICMS = " << g->VLRICMS << ", BDREDBCICMS = " << g->REDBCICMS
                                   << " where bdcodemp = " << g->CODEMP << " and bdchave = " << g->CHAVE
                                   << " and bdordem = " << g->ORDEM;
  FListaSql.Add(s.Texto());
}

void TVerificaVariasAliquotas::GeraScriptVarAliq(int prIndice) {
  auto* g = static_cast<TObjectAliq*>(FListaObj->Objects(prIndice));
  // The order of the by-rate row is part of its key: the groups of one item line are numbered 1, 2...
  int wOrdemICMS = 1;
  for (int i = prIndice - 1; i >= 0; --i) {
    auto* a = static_cast<TObjectAliq*>(FListaObj->Objects(i));
    if (a->CODEMP != g->CODEMP || a->CHAVE != g->CHAVE || a->ORDEM != g->ORDEM) break;
    ++wOrdemICMS;
  }
  TTextoSQL s("insert into ");
  s.Identificador(FTabelaVarAliq)
      << " (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMICMS, BDBASEICMS, BDREDBCICMS, BDBASEREDICMS, BDALIQICMS, BDVLRICMS, "
         "BDISENTASICMS, BDOUTRASICMS) values ("
      << g->CODEMP << ", " << g->CHAVE << ", " << g->ORDEM << ", " << wOrdemICMS << ", " << g->BASEICMS << ", "
      << g->REDBCICMS << ", " << g->BASEREDICMS << ", " << g->ALIQICMS << ", " << g->VLRICMS << ", " << g->ISENTASICMS
      << ", " << g->OUTRASICMS << ")";
  FListaSql.Add(s.Texto());
}

bool TVerificaVariasAliquotas::Execute() {
  std::string wAnterior;
  for (int i = 0; i < FListaObj->Count(); ++i) {
    auto* g = static_cast<TObjectAliq*>(FListaObj->Objects(i));
    const std::string wLinha =
        std::to_string(g->CODEMP) + "." + std::to_string(g->CHAVE) + "." + std::to_string(g->ORDEM);
    if (wLinha == wAnterior) SetMaisDeUmaAliquota(g->CODEMP, g->CHAVE, g->ORDEM);
    wAnterior = wLinha;
  }
  for (int i = 0; i < FListaObj->Count(); ++i) {
    if (static_cast<TObjectAliq*>(FListaObj->Objects(i))->ITEM)
      GeraScriptItem(i);
    else
      GeraScriptVarAliq(i);
  }
  return Executa(FDao, FListaSql);
}

// ---- Redução Z

TVerificaVariasAliquotasRedZ::TVerificaVariasAliquotasRedZ(TComponent* prOwner)
    : TComponent(prOwner), FListaObj(std::make_unique<TStringList>(true)) {}

TVerificaVariasAliquotasRedZ::~TVerificaVariasAliquotasRedZ() { FDao = nullptr; }

bool TVerificaVariasAliquotasRedZ::GetObjeto(int& prIndice) {
  const std::string wChave = std::to_string(Inteiro(FDao, "BDCODEMP")) + "." + std::to_string(Inteiro(FDao, "BDCHAVE")) +
                             "." + std::to_string(Valor(FDao, "BDALIQTOT").Raw());
  prIndice = FListaObj->IndexOf(wChave);
  if (prIndice < 0) {
    prIndice = FListaObj->AddObject(wChave, new TObjectAliq);
    return true;
  }
  return Inteiro(FDao, "BDORDEMICMS") != static_cast<TObjectAliq*>(FListaObj->Objects(prIndice))->ORDEM;
}

void TVerificaVariasAliquotasRedZ::SetListaDadosC425(TStringList* prLista, int prOrdem) {
  auto* d = new TObjectAliqC425;
  d->ORDEMTOT = Inteiro(FDao, "BDORDEMTOT");
  d->CODEMP = Inteiro(FDao, "BDCODEMP");
  d->CHAVE = Inteiro(FDao, "BDCHAVE");
  d->CODPROD = Inteiro(FDao, "BDCODPROD");
  d->CODNATREC = Inteiro(FDao, "BDCODNATREC");
  d->CODCSTCOF = Inteiro(FDao, "BDCODCSTCOF");
  d->CODCSTPIS = Inteiro(FDao, "BDCODCSTPIS");
  d->QTDACU = Valor(FDao, "BDQTDACU");
  d->VLRACU = Valor(FDao, "BDVLRACU");
  d->VLRPIS = Valor(FDao, "BDVLRPIS");
  d->VL_BC_PIS = Valor(FDao, "BDVL_BC_PIS");
  d->ALIQ_PIS = Valor(FDao, "BDALIQ_PIS");
  d->QUANT_BC_PIS = Valor(FDao, "BDQUANT_BC_PIS");
  d->ALIQ_PIS_QUANT = Valor(FDao, "BDALIQ_PIS_QUANT");
  d->VL_BC_COFINS = Valor(FDao, "BDVL_BC_COFINS");
  d->ALIQ_COFINS = Valor(FDao, "BDALIQ_COFINS");
  d->QUANT_BC_COFINS = Valor(FDao, "BDQUANT_BC_COFINS");
  d->ALIQ_COFINS_QUANT = Valor(FDao, "BDALIQ_COFINS_QUANT");
  d->NUMTOT = Inteiro(FDao, "BDNUMTOT");
  d->VLRCOFINS = Valor(FDao, "BDVLRCOFINS");
  d->CODCSTICMS = Inteiro(FDao, "BDCODCSTICMS");
  d->CODNAT = Inteiro(FDao, "BDCODNAT");
  d->ALIQ_ICMS = Valor(FDao, "BDALIQTOT");
  d->BASEICMS = Valor(FDao, "BDBASEICMSC425");
  d->VLRICMS = Valor(FDao, "BDVLRICMSC425");
  if (TField* f = FDao->FindField("BDORDEMC425"); f && f->IsNull()) {
    d->SEMDETALHE = true;
    d->ALIQ_ICMS = Valor(FDao, "BDALIQICMS");
    d->BASEICMS = Valor(FDao, "BDBASEICMS");
    d->VLRICMS = Valor(FDao, "BDVLRICMS");
  }
  d->ORDEMICMS = prOrdem;
  d->ORDEMC425 = prLista->Count() + 1;
  prLista->AddObject(std::to_string(d->ORDEMC425), d);
}

void TVerificaVariasAliquotasRedZ::SetListaAliquotas() {
  int i = 0;
  const bool wNovo = GetObjeto(i);
  auto* g = static_cast<TObjectAliq*>(FListaObj->Objects(i));
  if (wNovo) {
    const int wOrdemICMS = Inteiro(FDao, "BDORDEMICMS");
    g->CODEMP = Inteiro(FDao, "BDCODEMP");
    g->CHAVE = Inteiro(FDao, "BDCHAVE");
    if (g->ORDEM == 0) g->ORDEM = wOrdemICMS;
    g->ALIQICMS = Valor(FDao, "BDALIQICMS");
    if (wOrdemICMS != FOrdemAnterior) {
      g->BASEICMS += Valor(FDao, "BDBASEICMS");
      g->REDBCICMS += Valor(FDao, "BDREDBCICMS");
      g->BASEREDICMS += Valor(FDao, "BDBASEREDICMS");
      g->VLRICMS += Valor(FDao, "BDVLRICMS");
      g->ISENTASICMS += Valor(FDao, "BDISENTASICMS");
      g->OUTRASICMS += Valor(FDao, "BDOUTRASICMS");
      FOrdemAnterior = wOrdemICMS;
    }
    SetListaDadosC425(g->C425.get(), g->ORDEM);
    TTextoSQL s("delete from OKA_EMP_TREDZVARALIQ where bdcodemp = ");
    s << g->CODEMP << " and bdchave = " << g->CHAVE << " and BDORDEMICMS = " << wOrdemICMS;
    AdicionaSemRepetir(FListaSql, s.Texto());
  } else {
    SetListaDadosC425(g->C425.get(), g->ORDEM);
  }
}

void TVerificaVariasAliquotasRedZ::GeraScriptVarAliqPeloC425() {
  // The details of every group regrouped by company, key and rate, in the order of their first detail.
  std::vector<std::string> wOrdem;
  std::map<std::string, std::vector<TObjectAliqC425*>> wGrupos;
  for (int i = 0; i < FListaObj->Count(); ++i) {
    auto* g = static_cast<TObjectAliq*>(FListaObj->Objects(i));
    for (int k = 0; k < g->C425->Count(); ++k) {
      auto* d = static_cast<TObjectAliqC425*>(g->C425->Objects(k));
      const std::string wChave =
          std::to_string(d->CODEMP) + "." + std::to_string(d->CHAVE) + "." + std::to_string(d->ALIQ_ICMS.Raw());
      auto& v = wGrupos[wChave];
      if (v.empty()) wOrdem.push_back(wChave);
      v.push_back(d);
    }
  }
  // The totals of each reading are numbered 1..n: the reading's old totals are all deleted above.
  int n = 0;
  std::string wLeitura;
  for (const auto& wChave : wOrdem) {
    const auto& v = wGrupos[wChave];
    const std::string wDestaLeitura = std::to_string(v.front()->CODEMP) + "." + std::to_string(v.front()->CHAVE);
    n = wDestaLeitura == wLeitura ? n + 1 : 1;
    wLeitura = wDestaLeitura;
    Currency wBase, wValor;
    std::vector<std::string> wDetalhes;
    for (const TObjectAliqC425* d : v) {
      wBase += d->BASEICMS;
      wValor += d->VLRICMS;
      if (d->SEMDETALHE) continue;
      TTextoSQL s(
          "insert into OKA_EMP_TREDZC425ALIQ (BDORDEMTOT, BDCODEMP, BDCHAVE, BDORDEMICMS, BDORDEMC425, BDCODPROD, "
          "BDCODNATREC, BDCODCSTCOF, BDCODCSTPIS, BDCODCSTICMS, BDQTDACU, BDVLRACU, BDVLRPIS, BDVL_BC_PIS, BDALIQ_PIS, "
          "BDQUANT_BC_PIS, BDALIQ_PIS_QUANT, BDVL_BC_COFINS, BDALIQ_COFINS, BDQUANT_BC_COFINS, BDALIQ_COFINS_QUANT, "
          "BDNUMTOT, BDVLRCOFINS, BDBASEICMS, BDALIQTOT, BDVLRICMS, bdCODNAT) values (");
      s << d->ORDEMTOT << ", " << d->CODEMP << ", " << d->CHAVE << ", " << n << ", " << d->ORDEMC425 << ", ";
      CodigosDetalhe(s, *d);
      s << ", ";
      if (FGeraC490)
        InteiroOuNulo(s, d->CODCSTICMS);
      else
        s << "null";
      ValoresDetalhe(s, *d);
      InteiroOuNulo(s, d->NUMTOT);
      s << ", " << d->VLRCOFINS << ", ";
      if (FGeraC490)
        s << d->BASEICMS << ", " << d->ALIQ_ICMS << ", " << d->VLRICMS;
      else
        s << "0, 0, 0";
      s << ", 5102000)";
      wDetalhes.push_back(s.Texto());
    }
    // The total by rate goes before its details.
    const TObjectAliqC425* u = v.back();
    TTextoSQL t(
        "insert into OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDBASEICMS, BDBASEREDICMS, BDALIQICMS, "
        "BDVLRICMS) values (");
    t << u->CODEMP << ", " << u->CHAVE << ", " << n << ", " << wBase << ", " << wBase << ", " << u->ALIQ_ICMS << ", "
      << wValor << ")";
    FListaSql.Add(t.Texto());
    for (const auto& w : wDetalhes) FListaSql.Add(w);
  }
}

void TVerificaVariasAliquotasRedZ::GeraScriptVarAliq() {
  for (int i = 0; i < FListaObj->Count(); ++i) {
    auto* g = static_cast<TObjectAliq*>(FListaObj->Objects(i));
    TTextoSQL t(
        "insert into OKA_EMP_TREDZVARALIQ (BDCODEMP, BDCHAVE, BDORDEMICMS, BDBASEICMS, BDREDBCICMS, BDBASEREDICMS, "
        "BDALIQICMS, BDVLRICMS, BDISENTASICMS, BDOUTRASICMS) values (");
    t << g->CODEMP << ", " << g->CHAVE << ", " << g->ORDEM << ", " << g->BASEICMS << ", " << g->REDBCICMS << ", "
      << g->BASEREDICMS << ", " << g->ALIQICMS << ", " << g->VLRICMS << ", " << g->ISENTASICMS << ", " << g->OUTRASICMS
      << ")";
    FListaSql.Add(t.Texto());
    for (int k = 0; k < g->C425->Count(); ++k) {
      auto* d = static_cast<TObjectAliqC425*>(g->C425->Objects(k));
      TTextoSQL s(
          "insert into OKA_EMP_TREDZC425ALIQ (BDORDEMTOT, BDCODEMP, BDCHAVE, BDORDEMICMS, BDORDEMC425, BDCODPROD, "
          "BDCODNATREC, BDCODCSTCOF, BDCODCSTPIS, BDQTDACU, BDVLRACU, BDVLRPIS, BDVL_BC_PIS, BDALIQ_PIS, "
          "BDQUANT_BC_PIS, BDALIQ_PIS_QUANT, BDVL_BC_COFINS, BDALIQ_COFINS, BDQUANT_BC_COFINS, BDALIQ_COFINS_QUANT, "
          "BDNUMTOT, BDVLRCOFINS) values (");
      s << d->ORDEMTOT << ", " << d->CODEMP << ", " << d->CHAVE << ", " << g->ORDEM << ", " << d->ORDEMC425 << ", ";
      CodigosDetalhe(s, *d);
      ValoresDetalhe(s, *d);
      InteiroOuNulo(s, d->NUMTOT);
      s << ", " << d->VLRCOFINS << ")";
      FListaSql.Add(s.Texto());
    }
  }
}

bool TVerificaVariasAliquotasRedZ::Execute() {
  GeraScriptVarAliqPeloC425();
  return Executa(FDao, FListaSql);
}

}  // namespace escrita
