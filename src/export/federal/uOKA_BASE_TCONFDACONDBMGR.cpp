#include "export/federal/uOKA_BASE_TCONFDACONDBMGR.h"

#include "core/uYKTypes.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

TOKA_BASE_TCONFDACONMGR* TOKA_BASE_TCONFDACONMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  TLigacaoTabela w = LigacaoTabela("OKA_BASE_TCONFDACON", prCad, false, false, "", "tbOKA_BASE_TCONFDACON");
  w.DataModule = prCad ? "dmKVT" : "dmKVTConsulta";
  return CriaMgrTabela<TOKA_BASE_TCONFDACONMGR>(prOwner, w);
}

void TOKA_BASE_TCONFDACONMGR::getConsultaConfDACON() {
  CommandText(
      "select c.*, i.BDDESCIMP from OKA_BASE_TCONFDACON c left outer join TIMPOSTO i on (i.BDCODIMP = c.BDCODIMP) "
      "order by c.BDCODCONFDACON",
      eaOpen);
}

void TOKA_BASE_TCONFDACONMGR::getSelect_Edit(int prValor) {
  TTextoSQL w("select * from OKA_BASE_TCONFDACON where BDCODCONFDACON = ");
  w << prValor;
  CommandText(w.Texto());
}

// ---- formulas of the quadros

TDAOFactory* TOKA_BASE_TCONFDACONFORM::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TCadConfiguracaoFormulaQuadroPadraodbmgr::GetDaoTreeviewConsulta(prOwner);
  SetDaoCarregaTreeView(TOKA_BASE_TCONFDACONFORMMGR::CreateMGR(prOwner, false));
  return FDaoCarregaTreeView;
}

TOKA_BASE_TCONFDACONFORMMGR* TOKA_BASE_TCONFDACONFORMMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFDACONFORMMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONFDACONFORM", prCad, false, false, "", "tbOKA_BASE_TCONFDACONFORM"));
}

void TOKA_BASE_TCONFDACONFORMMGR::getConsultaConfDACONForm(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select F.*, Q.BDCLASSIFICACAO, C.BDTIPOCONFDACON, I.BDDESCRICAO from OKA_BASE_TCONFDACONFORM F "
      "join OKA_BASE_TCONFDACON C on (C.BDCODCONFDACON = F.BDCODCONFDACON) "
      "left outer join OKA_BASE_TCONFDACONQ Q on (Q.BDCODQDACON = F.BDCODQDACON and (Q.BDCODCONFDACON is null or "
      "Q.BDCODCONFDACON = F.BDCODCONFDACON)) "
      "left outer join TITEMCONFIGONLINE I on (I.BDCODITEMONLINE = F.BDCODITEMONLINE)");
  if (!prWhere.Vazio()) w << " where " << prWhere;
  w << " order by F.BDCODCONFDACON, F.BDCODQDACON, F.BDNUMITEM";
  CommandText(w.Texto(), eaOpen);
}

// ---- formulas of fichas 14 and 24

TOKA_BASE_TCONFDACONF1424MGR* TOKA_BASE_TCONFDACONF1424MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFDACONF1424MGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONFDACONF1424", prCad, false, false, "", "TBOKA_BASE_TCONFDACONF1424"));
}

bool TOKA_BASE_TCONFDACONF1424MGR::Inicializa() {
  TOKA_BASE_TCONFDACONF1424::Inicializa();
  FEditCodDacon = nullptr;
  return true;
}

void TOKA_BASE_TCONFDACONF1424MGR::getConsultaConfDACONF1424Form(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select BDCODCONFDACON, BDCODQDACON, BDNUMCAMPODACON, BDNUMITEM, BDDESCFORMDACON, BDCAMPOINATIVO, "
      "BDFORMULADACON from OKA_BASE_TCONFDACONF1424");
  if (!prWhere.Vazio()) w << " where " << prWhere;
  w << " order by BDCODCONFDACON";
  CommandText(w.Texto(), eaOpen);
}

std::string TOKA_BASE_TCONFDACONF1424MGR::GetSelectComboBox() {
  int wTipo = -1;
  // The code the edit holds: digits only (the screen's typing never reaches the statement).
  const std::string wCodigo = FEditCodDacon ? Trim(FEditCodDacon->Text()) : std::string();
  if (!wCodigo.empty() && wCodigo.find_first_not_of("0123456789") == std::string::npos && wCodigo.size() < 10) {
    TTextoSQL c("select BDTIPOCONFDACON from OKA_BASE_TCONFDACON where BDCODCONFDACON = ");
    c << std::stoi(wCodigo);
    const Variant v = Conexao().ValorSQL(c.Texto());
    if (!v.IsNull()) wTipo = static_cast<int>(v.AsInt64Def());
  }
  std::string w = "select BDCODTIPOCRE, BDDESCRICAO from OKA_BASE_TTABTIPOCREDDACON";
  if (wTipo == ttNaoCumulativa || wTipo == ttNaoCumu_Cumu) w += " where BDCODTIPOCRE between 1 and 5";
  return w + " order by BDCODTIPOCRE";
}

void TOKA_BASE_TCONFDACONF1424MGR::GetSelect_Edit(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select q.*, t.BDDESCCONFTIPO from OKA_BASE_TCONFDACONQ q left outer join OKA_BASE_TCONFFEFTIPOQUADRO t "
      "on (t.BDCODTIPO = q.BDCODTIPO) where q.BDCODTIPO in (36, 55, 20, 39)");
  if (!prWhere.Vazio()) w << " and " << prWhere;
  w << " order by q.BDCLASSIFICACAO";
  CommandText(w.Texto());
}

}  // namespace escrita
