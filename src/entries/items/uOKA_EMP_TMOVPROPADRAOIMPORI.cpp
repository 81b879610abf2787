#include "entries/items/uOKA_EMP_TMOVPROPADRAOIMPORI.h"
#include "platform/kvt/PackagesUtil.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "entries/items/uOKA_EMP_TMOVPROENTIMPORI.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uOKA_EMP_TMOVPROPADRAOIMPORI_ {

// Columns of an import dataset that the tables do not store (the issuer's participant and the
// product link of the import); the unit alias only on the incoming side, whose table lacks it.
std::string ColunasImportacao(bool prComAlias) {
  return ", cast(null as varchar(20)) as BDCODIGOEAN, cast(null as varchar(18)) as BDCNPJTER,"
         " cast(null as varchar(20)) as bdIETER, cast(null as varchar(255)) as BDNOMETER,"
         " cast(null as integer) as BDCODTER, cast(null as integer) as BDCODPRODVINC" +
         std::string(prComAlias ? ", cast(null as varchar(6)) as BDAPEUNIMED" : "");
}

std::string Texto(const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); }

template <class T>
T* CriaImpOri(TComponent* prOwner, const char* prTabela, bool prCad, bool prIntegracao, bool prHuge, bool prAlias) {
  auto* w = CriaMgrTabela<T>(prOwner, LigacaoTabela(prTabela, prCad, prIntegracao, prHuge, "",
                                                    std::string("tb") + prTabela, 2000));
  if (prIntegracao && !prHuge)
    w->CommandText(std::string("select first 0 T.*") + ColunasImportacao(prAlias) + " from " + prTabela + " T");
  return w;
}

}  // namespace uOKA_EMP_TMOVPROPADRAOIMPORI_

using namespace uOKA_EMP_TMOVPROPADRAOIMPORI_;

// ---- Manager ----------------------------------------------------------------------------------

bool TOKA_EMP_TMOVPROPADRAOIMPORIMGR::Inicializa() {
  TOKA_EMP_TMOVPROPADRAOIMPORI::Inicializa();
  FListaCache.clear();
  FCacheCarregado = false;
  return true;
}

void TOKA_EMP_TMOVPROPADRAOIMPORIMGR::AdicionaListaDAOConsulta() {
  auto* wDono = dynamic_cast<TDAOFactory*>(Owner());
  TObjListaDAOConsulta* wLista = wDono ? wDono->GetObjListaDaoConsulta() : nullptr;
  if (!wLista) return;
  for (int i = 0; i < wLista->Count(); ++i) {
    TDAOFactory* d = wLista->Items(i);
    if (!d || d->ClassName() != ClassName()) continue;
    if (!GetHugeFileForTpIntegracao() || d->GetSessaoImp() > 0) return;
  }
  wLista->Add(this);
}

void TOKA_EMP_TMOVPROPADRAOIMPORIMGR::AtualizaChavesUnidadeMedida(int prSessaoUM, bool prSaida) {
  if (prSaida) {
    if (!GetHugeFileForTpIntegracao()) return;
    TTextoSQL w("UPDATE TMP_OKA_EMP_TMOVSAIIMPORI_TEMP T SET T.BDCODUNIMED = ( SELECT FIRST 1 U.BDCODUNIMED "
                "FROM TMP_TUNIDADEMEDIDA_TEMP U WHERE UPPER(U.BDAPEUNIMED) = UPPER(T.BDAPEUNIMED) "
                "AND U.BDCODUNIMED IS NOT NULL AND U.BDCODUNIMED <> 0 AND U.BDSESSAO = ");
    w << prSessaoUM << " ORDER BY U.BDCODUNIMED) WHERE T.BDSESSAO = " << GetSessaoImp()
      << " AND (T.BDCODUNIMED IS NULL OR T.BDCODUNIMED = '0') AND T.BDAPEUNIMED <> ''";
    Conexao().ExecSQL(w.Texto());
    return;
  }
  if (IsEmpty()) return;
  TTextoSQL w(" SELECT U.BDAPEUNIMED, U.BDCODUNIMED FROM TMP_TUNIDADEMEDIDA_TEMP U "
              " WHERE U.BDCODUNIMED <> 0 AND U.BDCODUNIMED IS NOT NULL  AND U.BDSESSAO = ");
  w << prSessaoUM;
  const auto wUnidades = Conexao().ConsultaSQL(w.Texto());
  if (wUnidades.empty()) return;
  for (First(); !Eof(); Next()) {
    TField* wApelido = FindField("BDAPEUNIMED"_dao);
    if (!wApelido || GetCODUNIMED() > 0 || wApelido->AsString().empty()) continue;
    const std::string a = wApelido->AsString();
    auto u = std::find_if(wUnidades.begin(), wUnidades.end(), [&](const auto& l) { return Texto(l[0]) == a; });
    if (u == wUnidades.end()) continue;
    Edit();
    SetCODUNIMED(static_cast<int>((*u)[1].AsInt64Def()));
    Post();
  }
}

void TOKA_EMP_TMOVPROPADRAOIMPORIMGR::TabelasDoItem(std::string& prProdutos, std::string& prItens) const {
  const bool wEntrada = GetParent() && GetParent()->ClassName() == "TLancamentoItemEntradaMGR";
  prProdutos = wEntrada ? "OKA_EMP_TMOVPROENT" : "OKA_EMP_TMOVPROSAI";
  prItens = wEntrada ? "OKA_EMP_TMOVENTITENS" : "OKA_EMP_TMOVSAIITENS";
}

void TOKA_EMP_TMOVPROPADRAOIMPORIMGR::GerarHistorico() {
  TDAOFactory* P = GetParent();
  if (!P || P->IsEmpty()) return;
  TField *wEmp = P->FindField("BDCODEMP"_dao), *wChave = P->FindField("BDCHAVE"_dao), *wOrdem = P->FindField("BDORDEM"_dao);
  if (!wEmp || !wChave || !wOrdem || wEmp->IsNull() || wChave->IsNull() || wOrdem->IsNull()) return;
  std::string wProdutos, wItens;
  TabelasDoItem(wProdutos, wItens);
  // Names of the two tables come from the program; the key values are typed.
  TTextoSQL wSQL;
  wSQL << "select PRO.*, ITE.bdcodnat from ";
  wSQL.Identificador(wProdutos) << " PRO left outer join ";
  wSQL.Identificador(wItens) << " ITE on (ITE.BDCODEMP = PRO.BDCODEMP and ITE.BDCHAVE = PRO.BDCHAVE and "
                                "ITE.BDORDEM = PRO.BDORDEM) where PRO.BDCODEMP = "
                             << wEmp->AsInteger() << " and PRO.BDCHAVE = " << wChave->AsInteger()
                             << " and PRO.BDORDEM = " << wOrdem->AsInteger() << " order by PRO.BDORDEMPRO";
  std::unique_ptr<TSQLMGR> Q(TSQLMGR::CreateMgr(nullptr));
  Q->CommandText(wSQL.Texto());
  if (Q->IsEmpty()) return;
  // Columns of this table the query also returns, copied by name (BDORDEMHIST is numbered here).
  std::vector<std::pair<TField*, TField*>> wCopia;
  for (const std::string& n : Q->FieldNames()) {
    if (SameText(n, "BDORDEMHIST")) continue;
    if (TField* f = FindField(n)) wCopia.emplace_back(f, Q->FindField(n));
  }
  int wOrdemHist = 0;
  for (Q->First(); !Q->Eof(); Q->Next()) {
    Append();
    SetORDEMHIST(Variant(++wOrdemHist));
    for (const auto& [wDestino, wOrigem] : wCopia) wDestino->SetAsVariant(wOrigem->AsVariant());
    Post();
  }
  CommitRetanning();
}

void TOKA_EMP_TMOVPROPADRAOIMPORIMGR::SetLancamento() {
  TDAOFactory* P = GetParent();
  if (!P || P->IsEmpty()) return;
  if (!FCacheCarregado) {
    for (const auto& l : Conexao().ConsultaSQL(GetSQLCache()))
      FListaCache.insert(Texto(l[0]) + "|" + Texto(l[1]) + "|" + Texto(l[2]));
    FCacheCarregado = true;
  }
  auto wCampo = [&](const char* c) { TField* f = P->FindField(c); return f ? Texto(f->AsVariant()) : std::string(); };
  const std::string wChave = wCampo("BDCHAVE") + "|" + wCampo("BDORDEM") + "|" + wCampo("BDORDEMHIST");
  if (FListaCache.count(wChave)) return;
  // A new row always: editing the current one would overwrite another product's original taxes.
  Append();
  for (const std::string& n : FieldNames()) {
    TField* wOrigem = P->FindField(n);
    if (!wOrigem || wOrigem->IsNull()) continue;
    TField& wDestino = FieldByName(n);
    if (wDestino.DataType() == ftCurrency || wDestino.DataType() == ftFloat) wDestino.SetAsCurrency(wOrigem->AsCurrency());
    else wDestino.SetAsVariant(wOrigem->AsVariant());
  }
  Post();
  FListaCache.insert(wChave);
}

// ---- Side managers ----------------------------------------------------------------------------

TOKA_EMP_TMOVPROENTIMPORIMGR* TOKA_EMP_TMOVPROENTIMPORIMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                      bool prIntegracao, bool prHuge) {
  return CriaImpOri<TOKA_EMP_TMOVPROENTIMPORIMGR>(prOwner, "OKA_EMP_TMOVPROENTIMPORI", prCad, prIntegracao, prHuge,
                                                  true);
}

TOKA_EMP_TMOVPROSAIIMPORIMGR* TOKA_EMP_TMOVPROSAIIMPORIMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                      bool prIntegracao, bool prHuge) {
  return CriaImpOri<TOKA_EMP_TMOVPROSAIIMPORIMGR>(prOwner, "OKA_EMP_TMOVPROSAIIMPORI", prCad, prIntegracao, prHuge,
                                                  false);
}

namespace uOKA_EMP_TMOVPROPADRAOIMPORI_ {
std::string SQLCache(TDAOFactory* prParent, const char* prTabela) {
  int wEmp = 0, wChave = 0;
  if (prParent && !prParent->IsEmpty()) {
    if (TField* f = prParent->FindField("BDCODEMP"_dao)) wEmp = f->AsInteger();
    if (TField* f = prParent->FindField("BDCHAVE"_dao)) wChave = f->AsInteger();
  }
  // The product lines carry their order in BDORDEMPRO, the history order of their rows here.
  return std::string(" SELECT PRO.BDCHAVE, PRO.BDORDEM, PRO.BDORDEMPRO AS BDORDEMHIST  FROM ") + prTabela +
         " PRO  WHERE PRO.BDCODEMP = " + std::to_string(wEmp) + " AND PRO.BDCHAVE = " + std::to_string(wChave);
}
}  // namespace uOKA_EMP_TMOVPROPADRAOIMPORI_

std::string TOKA_EMP_TMOVPROENTIMPORIMGR::GetSQLCache() { return SQLCache(GetParent(), "OKA_EMP_TMOVPROENT"); }
std::string TOKA_EMP_TMOVPROSAIIMPORIMGR::GetSQLCache() { return SQLCache(GetParent(), "OKA_EMP_TMOVPROSAI"); }

// ---- Import writer ----------------------------------------------------------------------------

TImportacaoImpostoOriginal::TImportacaoImpostoOriginal(TComponent* prOwner) : TComponent(prOwner) {
  InicializaVariaveis();
  FORDVINCPRO = 0;
}

void TImportacaoImpostoOriginal::InicializaVariaveis() {
  FCODEMP = FCHAVE = FORDEM = FORDEMHIST = FORDEMPROORIG = -1;
  FCODNAT = FCODCSTICMS = FCODCSTIPI = FCODCSTPIS = FCODCSTCOF = FNCMPROD = FCODUNIMED = 0;
  FCodProdArq = FDescProd = FCODSAIDA = FAPEUNIMED = FCNPJTer = FIETer = FNomeTer = "#";
#define IMPORI_MARCA(Col) F##Col = Currency(-1);
  ESCRITA_VALORES_IMPORI(IMPORI_MARCA)
#undef IMPORI_MARCA
}

void TImportacaoImpostoOriginal::SetRegistro() {
  TOKA_EMP_TMOVPROPADRAOIMPORIMGR* D = FDAOImpOri;
  if (!D) throw Exception("Gravação dos impostos originais sem a tabela de destino.");
  const bool wSessao = D->GetHugeFileForTpIntegracao();
  // The exits' session keeps the file's code where its product links read it; incoming lines staged
  // in the entries' session are stored as the ones kept in memory (file's code, link order).
  const bool wCodigoNaSessao = wSessao && !FDAOImpOriEntrada;
  auto wDado = [](const std::string& s) { return TImportacaoItemLancamentoPadrao::Aparado(s) != "#"; };
  D->Append();
  // The session's rows take their session as they are appended; a session not yet numbered (0)
  // is written here.
  if (wSessao && D->GetSessaoImp() == 0) D->SetSESSAO(0);
  // Each column by its kept handle (the destination's setters find theirs by name at every line).
  if (FCODEMP >= 0) D->FieldByName("BDCODEMP"_dao).SetAsInteger(FCODEMP);
  if (FCHAVE >= 0) D->FieldByName("BDCHAVE"_dao).SetAsInteger(FCHAVE);
  if (FORDEM >= 0) D->FieldByName("BDORDEM"_dao).SetAsInteger(FORDEM);
  if (FORDEMHIST >= 0) D->FieldByName("BDORDEMHIST"_dao).SetAsInteger(FORDEMHIST);
  // The amounts given, all in one pass, each straight into its cell (their places found once per
  // definition of the destination's columns); one not given leaves its cell null.
#define IMPORI_COLUNA(Col) &"BD" #Col ""_dao,
  static const TListaColunasDAO cColunas{ESCRITA_VALORES_IMPORI(IMPORI_COLUNA)};
#undef IMPORI_COLUNA
#define IMPORI_VALOR(Col) F##Col,
  const Currency wValores[] = {ESCRITA_VALORES_IMPORI(IMPORI_VALOR)};
#undef IMPORI_VALOR
  D->SetMoedasDadas(cColunas, wValores, Currency(-1));
  if (FCODNAT > 0) D->FieldByName("BDCODNAT"_dao).SetAsInteger(FCODNAT);
  if (wDado(FCodProdArq)) D->FieldByName(wCodigoNaSessao ? "BDCODSAIDA"_dao : "BDCODPRODARQ"_dao).SetAsString(FCodProdArq);
  // The description is the registry's (told there when it was cut to that column): this copy's
  // column is narrower, and takes the description's start.
  if (wDado(FDescProd)) {
    TField& f = D->FieldByName("BDDESCPROD"_dao);
    f.SetAsString(f.Size() > 0 ? CortaTextoUtf8(FDescProd, f.Size()) : FDescProd);
  }
  if (FOrigemProduto != 0)
    if (TField* f = D->FindField("BDORIGEMPROD"_dao)) f->SetAsInteger(FOrigemProduto);
  // The codes go in the kind of their columns (the registry's codes, kept here as text).
  if (FCODCSTICMS != 0) PoeInteiroNaColuna(D->FieldByName("BDCODCSTICMS"_dao), FCODCSTICMS);
  if (wDado(FCODSAIDA)) D->FieldByName("BDCODSAIDA"_dao).SetAsString(FCODSAIDA);
  if (FNCMPROD > 0) PoeInteiroNaColuna(D->FieldByName("BDNCMPROD"_dao), FNCMPROD);
  if (FCODUNIMED > 0) PoeInteiroNaColuna(D->FieldByName("BDCODUNIMED"_dao), FCODUNIMED);
  if (wDado(FAPEUNIMED)) D->FieldByName("BDAPEUNIMED"_dao).SetAsString(FAPEUNIMED);
  if (FCODCSTPIS > 0) PoeInteiroNaColuna(D->FieldByName("BDCODCSTPIS"_dao), FCODCSTPIS);
  if (FCODCSTCOF > 0) PoeInteiroNaColuna(D->FieldByName("BDCODCSTCOF"_dao), FCODCSTCOF);
  if (FCODCSTIPI > 0) PoeInteiroNaColuna(D->FieldByName("BDCODCSTIPI"_dao), FCODCSTIPI);
  if (FORDEMPROORIG >= 0) D->FieldByName("BDORDEMPROORIG"_dao).SetAsInteger(FORDEMPROORIG);
  if (!wCodigoNaSessao) {
    D->FieldByName("BDORDVINCPRO"_dao).SetAsInteger(++FORDVINCPRO);
    // The participant's working columns, where the structure has them.
    for (const auto& [wCampo, wValor] : {std::pair<const TColunaDAO*, const std::string*>{&"bdCNPJTER"_dao, &FCNPJTer},
                                         {&"bdIETER"_dao, &FIETer}, {&"bdNOMETER"_dao, &FNomeTer}})
      if (TField* f = D->FindField(*wCampo); f && wDado(*wValor)) f->SetAsString(*wValor);
  }
  D->Post();
}

void TOKA_EMP_TMOVPROPADRAOIMPORIMGR::Show(TComponent* prOwner, int prCodEmp, int prChave, TComponent* prLancamento) {
  TPackagesUtil::CarregaFormParamsObj("TfrConsultaImpostoOriginal", prOwner,
                                     {TObjetoTela::Inteiro(prCodEmp), TObjetoTela::Inteiro(prChave),
                                      TObjetoTela(prLancamento)});
}

}  // namespace escrita
