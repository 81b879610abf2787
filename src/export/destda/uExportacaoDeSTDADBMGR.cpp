#include "export/destda/uExportacaoDeSTDADBMGR.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "core/uUtil_YK.h"
#include "export/destda/uExportSEDIF_SN.h"
#include "export/destda/uOKA_INT_TDESTDADBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/SociosMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::destda {

namespace uExportacaoDeSTDADBMGR_ {

// A query of the run on the query data module, freed with its owner.
TSQLMGR* Consulta(TComponent* prDono, const TTextoSQL& prSQL) {
  TSQLMGR* w = TSQLMGR::CreateMgr(prDono);
  w->CommandText(prSQL.Texto());
  return w;
}

// The registry text of a column ("" when null or absent).
std::string Texto(TDAOFactory* prDao, std::string_view prCampo) { return TDAOFactory::CampoTexto(prDao, prCampo); }
int Inteiro(TDAOFactory* prDao, std::string_view prCampo) { return TDAOFactory::CampoInteiro(prDao, prCampo); }
Currency Moeda(TDAOFactory* prDao, std::string_view prCampo) { return TDAOFactory::CampoMoeda(prDao, prCampo); }

// A yes/no parameter of the profile: "TRUE" is 0, anything else 1.
int SimNao(const std::string& prValor) { return prValor == "TRUE" ? 0 : 1; }

}  // namespace uExportacaoDeSTDADBMGR_

using namespace uExportacaoDeSTDADBMGR_;

// ---- data of one company-month

TDaoAgregadoDeSTDA::TDaoAgregadoDeSTDA(TComponent* prOwner) : TComponent(prOwner) {
  FConfExpDeSTDA = TOKA_INT_TDESTDAMGR::CreateMgr(this, false);
}

std::string TDaoAgregadoDeSTDA::fInconsistenciaEmpresa() const {
  return FQuantEmp > 1 ? "Empresa " + IntToStr(FCodEmp) + " - " : std::string();
}

int TDaoAgregadoDeSTDA::GetIndConteudo() const {
  switch (FIndConteudo) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 3: return 8;
    case 4: return 9;
    default: return 0;
  }
}

void TDaoAgregadoDeSTDA::SetDaoEmpresa() {
  TTextoSQL w("SELECT * FROM SP_CONSULTAEMPRESAS_SIS(");
  w << DateToRef(FDataFim) << "," << FCodEmp << ",null)";
  FDAOEmpresa = Consulta(this, w);
}

TBloco::TBloco(TComponent* prOwner) : TComponent(prOwner) {
  FExpDeSTDA = new TExportSEDIF_SN(this);
  DaoAgregadoDeSTDA = new TDaoAgregadoDeSTDA(this);
  DaoAgregadoDeSTDA->FExpDeSTDA = FExpDeSTDA;
  Bloco0 = new TBloco0(this);
  BlocoG = new TBlocoG(this);
}

// ---- block 0

void TBloco0::Registros(TDaoAgregadoDeSTDA* prDao) {
  TBlocoPadrao::Registros(prDao);
  GetREG0000();
  GetREG0002();
  GetREG0005();
  GetREG0030();
  GetREG0100();
}

void TBloco0::GetREG0000() {
  TDAOFactory* e = FDaoPrivado->FDAOEmpresa;
  const std::string wNome = Copy(Texto(e, "BDNOMEMP"), 1, 60);
  FDaoPrivado->FExpDeSTDA->pSetaInformacoesEmpresa(wNome, wNome, Texto(e, "BDCNPJEMP"), Texto(e, "BDSIGLAUF"),
                                                   Texto(e, "BDIEEMP"), Inteiro(e, "BDCODIBGE"), Texto(e, "BDIMEMP"),
                                                   Texto(e, "BDSUFRAMA"), FDaoPrivado->FFinalidade, 30,
                                                   Texto(e, "BDDESCCARTEMP"), FDaoPrivado->GetIndConteudo());
}

void TBloco0::GetREG0002() {
  TTextoSQL w("select uf.bdsiglauf, cs.BDIECONSUB bdieempsub from OKA_EMP_TCONSUB cs left outer join TUF uf on (uf.bdcoduf = "
              "cs.bdcodufconsub) where cs.bdcodemp = ");
  w << FDaoPrivado->FCodEmp << " and (cs.BDIECONSUB <> 'ISENTO') and (cs.BDIECONSUB is not null)";
  std::unique_ptr<TSQLMGR> q(Consulta(nullptr, w));
  for (q->First(); !q->Eof(); q->Next())
    FDaoPrivado->FExpDeSTDA->pAdicionaContribuinteSubstituto(q->FN("bdsiglauf").AsString(), q->FN("bdieempsub").AsString());
}

void TBloco0::GetREG0005() {
  TDAOFactory* e = FDaoPrivado->FDAOEmpresa;
  std::unique_ptr<TSociosMGR> s(TSociosMGR::CreateMgr(nullptr));
  if (!s->AbreSocioResponsavel(FDaoPrivado->FCodEmp)) {
    if (FInconsistencia)
      FInconsistencia->Add_Informativo(
          "A empresa " + FDaoPrivado->fInconsistenciaEmpresa() + " não possui sócio responsável cadastrado",
          "Empresa: " + FDaoPrivado->fInconsistenciaEmpresa() + " Sem sócio responsável", true);
    return;
  }
  const auto Fone = [e](const char* prDDD, const char* prFone) {
    const std::string d = Texto(e, prDDD);
    return d + Texto(e, prFone);
  };
  FDaoPrivado->FExpDeSTDA->pSetaInformacoesSocioResponsavel(
      s->FN("bdnomsoc").AsString(), s->FN("bdexpqualisoc").AsInteger(), s->FN("bdcgcceisoc").AsString(),
      Texto(e, "BDCEPEMP"), Texto(e, "BDENDEMP"), Texto(e, "BDNUMEMP"), Texto(e, "BDCOMPLEMP"), Texto(e, "BDBAIEMP"),
      Texto(e, "BDCEPEMP"), "", Fone("BDDDDEMP", "BDFONEEMP"), Fone("BDDDDFAXEMP", "BDFAXEMP"),
      VerificaTamanhoEmail(Texto(e, "BDEMAILEMP"), 60));
}

void TBloco0::GetREG0030() {
  TOKA_INT_TDESTDAMGR* c = FDaoPrivado->FConfExpDeSTDA;
  const int wIss = c->GetEXIGESCRIISS();
  const int wIcms = c->GetEXIGESCRIICMS();
  const int wCont = c->GetESCRICONT();
  FDaoPrivado->FExpDeSTDA->pSetaInformacoesPerfilContribuinte(
      wIss == 1 ? 2 : (wIss == 2 ? 9 : 0), wIcms == 1 ? 1 : (wIcms == 2 ? 2 : (wIcms == 3 ? 9 : 0)),
      SimNao(c->GetEXIGIMPDOCFISC()), SimNao(c->GetEXIGREGUTIDOCFISC()), SimNao(c->GetEXIGLIVROMOVCOMB()),
      SimNao(c->GetEXIGREGVEIC()), SimNao(c->GetEXIGANUALREGINV()),
      wCont >= 1 && wCont <= 5 ? wCont : (wCont == 6 ? 9 : 0), SimNao(c->GetOPEISS()), SimNao(c->GetOPERETISS()),
      SimNao(c->GetOPEICMS()), SimNao(c->GetOPESTICMS()), SimNao(c->GetOPEATICMSENT()), SimNao(c->GetOPEIPI()),
      SimNao(c->GetAPAVULSAREGINV()));
}

void TBloco0::GetREG0100() {
  const int wContador = Inteiro(FDaoPrivado->FDAOEmpresa, "BDCODCONTYK");
  // A company without an accountant writes 0100 with empty fields, as one whose code is not found.
  if (wContador <= 0) return;
  TTextoSQL w("SELECT CONT.*, ESC.BDCNPJESC, q.bdexpqualisoc, uf.bdsiglauf, cid.bdcodibge FROM TCONTADOR_PADRAO CONT "
              "left join TESCRITORIO ESC on (ESC.BDCODESC = CONT.BDCODESC) left join TQUALIFICACAOSOC q on "
              "(q.bdqualificacaosoc = CONT.bdqualificacaosoc) left join TCIDADE cid on (cid.bdcodcid = CONT.bdcodcid) "
              "left join TUF uf on (uf.bdcoduf = cid.bdcoduf) where cont.BDCODCONT = ");
  w << wContador;
  std::unique_ptr<TSQLMGR> q(Consulta(nullptr, w));
  if (q->IsEmpty()) return;
  TDAOFactory* c = q.get();
  FDaoPrivado->FExpDeSTDA->pSetaInformacoesContabilista(
      Texto(c, "bdNOMECONT"), Texto(c, "bdexpqualisoc"), Texto(c, "BDCNPJESC"), Texto(c, "BDCPFCONT"),
      Texto(c, "BDCRCCONT"), Texto(c, "BDCEPCONT"), Texto(c, "BDENDCONT"), Texto(c, "BDNUMEROCONT"),
      Texto(c, "BDCOMPLCONT"), Texto(c, "BDBAIRROCONT"), Texto(c, "BDSIGLAUF"), Inteiro(c, "BDCODIBGE"),
      Texto(c, "BDCEPCONT"), "", Texto(c, "bddddcont") + Texto(c, "bdfonecont"),
      Texto(c, "bddddfaxcont") + Texto(c, "bdfaxcont"), VerificaTamanhoEmail(Texto(c, "bdemailcont"), 60));
}

// ---- block G

void TBlocoG::Registros(TDaoAgregadoDeSTDA* prDao) {
  TBlocoPadrao::Registros(prDao);
  GetREGG605();
  if (FDaoPrivado->FExpDifal) GetREGG615();
  GetREGG625();
}

TTextoSQL TBlocoG::SQLG605(const TDaoAgregadoDeSTDA& d) {
  // One item-level selection per source, each answering the item's ST, rate differential,
  // anticipation, IVA mark and ICMS withheld; summed per item, nature and IVA mark.
  const auto Parte = [&d](const TTextoSQL& prColunas, const TTextoSQL& prFiltro) {
    TTextoSQL w("select i.BDCODEMP, i.BDCHAVE, i.BDORDEM, i.BDCODNAT, ");
    w << prColunas << " from OKA_EMP_TMOVENTITENS i join OKA_EMP_TMOVENT e on (e.BDCODEMP = i.BDCODEMP and "
                      "e.BDCHAVE = i.BDCHAVE) where i.BDCODEMP = "
      << d.FCodEmp << " and e.BDDATAENTRADAENT between ";
    w.Data(d.FDataIni) << " and ";
    w.Data(d.FDataFim) << " and " << prFiltro;
    return w;
  };
#define DESTDA_ST_ITEM "cast(coalesce(i.BDVLRST, 0) + coalesce(i.BDVALNTRIBST, 0) + coalesce(i.BDICMSRETENT, 0) as numeric(18, 4))"
#define DESTDA_SO_ST "cast(coalesce(i.BDVLRST, 0) as numeric(18, 4))"
#define DESTDA_CHAVE " x.BDCODEMP = i.BDCODEMP and x.BDCHAVE = i.BDCHAVE and x.BDORDEM = i.BDORDEM"
#define DESTDA_ZERO "cast(0 as numeric(18, 4))"
  std::vector<TTextoSQL> wPartes;
  wPartes.push_back(Parte(TTextoSQL(DESTDA_ST_ITEM " BDVLRST, cast((select sum(x.BDVLRDIFENTALIQ) from "
                                    "OKA_EMP_TMOVENTDIFALIQ x where" DESTDA_CHAVE " and x.BDVLRDIFENTALIQ > 0) as "
                                    "numeric(18, 4)) BDDIFALIQ, " DESTDA_ZERO " BDANTECIMP, 0 BDIVA, " DESTDA_ZERO
                                    " BDICMSRETENT"),
                          TTextoSQL("exists (select 1 from OKA_EMP_TMOVENTDIFALIQ x where" DESTDA_CHAVE
                                    " and x.BDVLRDIFENTALIQ > 0)")));
  wPartes.push_back(Parte(TTextoSQL(DESTDA_ST_ITEM " BDVLRST, cast((select sum(x.BDIMPRECOLHER) from "
                                    "OKA_EMP_TMOVENTDIFPR x where" DESTDA_CHAVE " and x.BDIMPRECOLHER > 0) as "
                                    "numeric(18, 4)) BDDIFALIQ, " DESTDA_ZERO " BDANTECIMP, 0 BDIVA, " DESTDA_ZERO
                                    " BDICMSRETENT"),
                          TTextoSQL("exists (select 1 from OKA_EMP_TMOVENTDIFPR x where" DESTDA_CHAVE
                                    " and x.BDIMPRECOLHER > 0)")));
  wPartes.push_back(Parte(TTextoSQL(DESTDA_ZERO " BDVLRST, " DESTDA_ZERO " BDDIFALIQ, cast((select "
                                    "sum(coalesce(x.BDVALOR, x.BDIMPRECOLHER)) from OKA_EMP_TMOVENTANTIMP x where"
                                    DESTDA_CHAVE " and x.BDIMPRECOLHER > 0) as numeric(18, 4)) BDANTECIMP, 0 BDIVA, "
                                    DESTDA_ZERO " BDICMSRETENT"),
                          TTextoSQL("exists (select 1 from OKA_EMP_TMOVENTANTIMP x where" DESTDA_CHAVE
                                    " and x.BDIMPRECOLHER > 0)")));
  wPartes.push_back(Parte(TTextoSQL(DESTDA_SO_ST " BDVLRST, " DESTDA_ZERO " BDDIFALIQ, cast((select sum(x.BDVLRANT) "
                                    "from OKA_EMP_TMOVENTANTPR x where" DESTDA_CHAVE " and x.BDVLRANT > 0) as "
                                    "numeric(18, 4)) BDANTECIMP, 0 BDIVA, " DESTDA_ZERO " BDICMSRETENT"),
                          TTextoSQL("exists (select 1 from OKA_EMP_TMOVENTANTPR x where" DESTDA_CHAVE
                                    " and x.BDVLRANT > 0)")));
  wPartes.push_back(Parte(TTextoSQL(DESTDA_SO_ST " BDVLRST, " DESTDA_ZERO " BDDIFALIQ, cast((select "
                                    "sum(x.BDICMSRECOLHER) from OKA_EMP_TMOVENT_IVA x where" DESTDA_CHAVE
                                    " and x.BDDESTDA = 2) as numeric(18, 4)) BDANTECIMP, 1 BDIVA, " DESTDA_ZERO
                                    " BDICMSRETENT"),
                          TTextoSQL("exists (select 1 from OKA_EMP_TMOVENT_IVA x where" DESTDA_CHAVE
                                    " and x.BDDESTDA = 2)")));
  wPartes.push_back(Parte(TTextoSQL(DESTDA_ZERO " BDVLRST, " DESTDA_ZERO " BDDIFALIQ, " DESTDA_ZERO
                                    " BDANTECIMP, 0 BDIVA, cast(i.BDICMSRETENT as numeric(18, 4)) BDICMSRETENT"),
                          TTextoSQL("i.BDICMSRETENT > 0")));
  wPartes.push_back(Parte(TTextoSQL(DESTDA_SO_ST " BDVLRST, " DESTDA_ZERO " BDDIFALIQ, cast((select sum(x.bdiCMSNR) "
                                    "from OKA_EMP_TMOVMVASC x where" DESTDA_CHAVE " and x.bdiCMSNR > 0) as "
                                    "numeric(18, 4)) BDANTECIMP, 1 BDIVA, " DESTDA_ZERO " BDICMSRETENT"),
                          TTextoSQL("exists (select 1 from OKA_EMP_TMOVMVASC x where" DESTDA_CHAVE
                                    " and x.bdiCMSNR > 0)")));
#undef DESTDA_ST_ITEM
#undef DESTDA_SO_ST
#undef DESTDA_CHAVE
#undef DESTDA_ZERO
  TTextoSQL w("select u.BDCODEMP, u.BDCHAVE, u.BDORDEM, u.BDCODNAT, u.BDIVA, sum(u.BDVLRST) BDVLRST, sum(u.BDDIFALIQ) "
              "BDDIFALIQ, sum(u.BDANTECIMP) BDANTECIMP, sum(u.BDICMSRETENT) BDICMSRETENT from (");
  for (size_t i = 0; i < wPartes.size(); ++i) {
    if (i > 0) w << " union all ";
    w << wPartes[i];
  }
  w << ") u group by u.BDCODEMP, u.BDCHAVE, u.BDORDEM, u.BDCODNAT, u.BDIVA order by u.BDCODEMP, u.BDCHAVE, u.BDORDEM, "
       "u.BDIVA";
  return w;
}

void TBlocoG::GetREGG605() {
  const TDaoAgregadoDeSTDA& d = *FDaoPrivado;
  std::unique_ptr<TSQLMGR> q(Consulta(nullptr, SQLG605(d)));
  TExportSEDIF_SN& x = *d.FExpDeSTDA;
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string wNat = q->FN("BDCODNAT").AsString();
    const Currency wDif = Moeda(q.get(), "BDDIFALIQ"), wAnt = Moeda(q.get(), "BDANTECIMP");
    const Currency wST = Moeda(q.get(), "BDVLRST"), wRet = Moeda(q.get(), "BDICMSRETENT");
    const int wIva = Inteiro(q.get(), "BDIVA");
    if (wDif > Currency(0)) x.pAdicionaDadosG605(wNat, tdgSemAntecipacao, wDif);
    if (wAnt > Currency(0))
      x.pAdicionaDadosG605(wNat, wST <= Currency(0) && wIva != 1 ? tdgAntecipacaoSemST : tdgAntecipacaoComST, wAnt);
    if (d.FSiglaUFSelecao == "MG" && wRet > Currency(0)) x.pAdicionaDadosG605(wNat, tdgAntecipacaoComST, wRet);
  }
}

TTextoSQL TBlocoG::SQLG615(const TDaoAgregadoDeSTDA& d) {
  TTextoSQL w("select s.BDCODEMP, s.BDCHAVE, uf.BDSIGLAUF, c100.bdvlricms_uf_dest bdVLR_DEST_C100, "
              "c100.bdvlricms_uf_rem bdVLR_REM_C100, d100.bdvlricms_uf_dest bdVLR_DEST_D100, d100.bdvlricms_uf_rem "
              "bdVLR_REM_D100 from OKA_EMP_TMOVSAI s left join OKA_EMP_TC100SAI c100 on (c100.BDCODEMP = s.BDCODEMP and "
              "c100.BDCHAVE = s.BDCHAVE) left join OKA_EMP_TD100SAI d100 on (d100.BDCODEMP = s.BDCODEMP and "
              "d100.BDCHAVE = s.BDCHAVE) left join VW_TTERCEIRO_SIMPLES ter on (ter.BDCODTER = s.BDCODTER) left join "
              "tcidade cid on (cid.bdcodcid = ter.bdcodcid) left join tuf uf on (uf.bdcoduf = cid.bdcoduf) where "
              "s.BDCODEMP = ");
  w << d.FCodEmp << " and s.bddataemissao between ";
  w.Data(d.FDataIni) << " and ";
  w.Data(d.FDataFim) << " and (c100.bdvlricms_uf_dest > 0 or c100.bdvlricms_uf_rem > 0 or d100.bdvlricms_uf_dest > 0 "
                        "or d100.bdvlricms_uf_rem > 0) order by s.BDCODEMP, s.BDCHAVE";
  return w;
}

void TBlocoG::GetREGG615() {
  const TDaoAgregadoDeSTDA& d = *FDaoPrivado;
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->SetCompentencia(DateToRef(d.FDataFim));
  q->CommandText(SQLG615(d).Texto());
  const std::string wUFEmp = Texto(d.FDAOEmpresa, "BDSIGLAUF");
  for (q->First(); !q->Eof(); q->Next()) {
    const Currency dc = Moeda(q.get(), "bdVLR_DEST_C100"), dd = Moeda(q.get(), "bdVLR_DEST_D100");
    const Currency rc = Moeda(q.get(), "bdVLR_REM_C100"), rd = Moeda(q.get(), "bdVLR_REM_D100");
    const Currency wDest = dc > Currency(0) ? dc : (dd > Currency(0) ? dd : Currency(0));
    const Currency wRem = rc > Currency(0) ? rc : (rd > Currency(0) ? rd : Currency(0));
    d.FExpDeSTDA->pAdicionaDadosG615(q->FN("BDSIGLAUF").AsString(), wDest);
    d.FExpDeSTDA->pAdicionaDadosG615(wUFEmp, wRem);
  }
}

TTextoSQL TBlocoG::SQLG625Saidas(const TDaoAgregadoDeSTDA& d, const char* prInicio) {
  TTextoSQL w("select uf.BDSIGLAUF, i.BDCODNAT, iif(s.bdemitente = 0, 'TRUE', 'FALSE') IND_EMIT, "
              "cast(coalesce(p.bdvlrst, i.BDVLRST, 0) + coalesce(p.BDFCPRETIDO, iif(p.BDCODEMP is null, "
              "i.BDFCPRETIDO, 0), 0) as numeric(18, 4)) VL_TOT_ST_NF, cst.BDCSTICMS from OKA_EMP_TMOVSAIITENS i join "
              "OKA_EMP_TMOVSAI s on (s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE) left join OKA_EMP_TMOVPROSAI p "
              "on (p.BDCODEMP = i.BDCODEMP and p.BDCHAVE = i.BDCHAVE and p.BDORDEM = i.BDORDEM) left join "
              "OKA_BASE_TTABCSTICMS cst on (cst.BDCODCSTICMS = p.BDCODCSTICMS) left join VW_TTERCEIRO_SIMPLES ter on "
              "(ter.BDCODTER = s.BDCODTER) left join tcidade cid on (cid.bdcodcid = ter.bdcodcid) left join tuf uf on "
              "(uf.bdcoduf = cid.bdcoduf) where i.BDCODEMP = ");
  w << d.FCodEmp << " and s.bddataemissao between ";
  w.Data(d.FDataIni) << " and ";
  w.Data(d.FDataFim) << " and (coalesce(i.BDVLRST, 0) > 0 or coalesce(i.BDFCPRETIDO, 0) > 0) and "
                        "cast(i.BDCODNAT as varchar(20)) starting with ";
  w.Literal(prInicio) << " order by i.BDCHAVE, i.BDORDEM, p.BDORDEMPRO";
  return w;
}

TTextoSQL TBlocoG::SQLG625Entradas(const TDaoAgregadoDeSTDA& d) {
  TTextoSQL w("select cast(coalesce(v.bdICMSRECOLHER, 0) as numeric(18, 4)) VL_TOT_ST_NF from OKA_EMP_TMOVENT e join "
              "OKA_EMP_TMOVENT_IVA v on (v.BDCODEMP = e.BDCODEMP and v.BDCHAVE = e.BDCHAVE) where e.BDCODEMP = ");
  w << d.FCodEmp << " and e.BDDATAEMISSAO between ";
  w.Data(d.FDataIni) << " and ";
  w.Data(d.FDataFim) << " and v.bddestda = 1 union all select cast(m.bdvlrimprec as numeric(18, 4)) from "
                        "OKA_EMP_TMOVENT e join OKA_EMP_TMOVENTMVA m on (m.BDCODEMP = e.BDCODEMP and m.BDCHAVE = "
                        "e.BDCHAVE) where e.BDCODEMP = "
                     << d.FCodEmp << " and e.BDDATAEMISSAO between ";
  w.Data(d.FDataIni) << " and ";
  w.Data(d.FDataFim) << " and m.bdvlrimprec > 0";
  return w;
}

void TBlocoG::GetREGG625() {
  const TDaoAgregadoDeSTDA& d = *FDaoPrivado;
  const std::string wUFEmp = Texto(d.FDAOEmpresa, "BDSIGLAUF");
  // The ST exits of the month's items of natures starting with prInicio: per product line, or the
  // item's own amounts when it has none.
  TExportSEDIF_SN& x = *d.FExpDeSTDA;
  // The states list: the substitute states, then the company's own, each once.
  std::vector<std::string> wEstados;
  {
    TTextoSQL w("select uf.BDSIGLAUF from OKA_EMP_TCONSUB cs left join TUF uf on (uf.bdcoduf = cs.bdcodufconsub) where "
                "cs.bdcodemp = ");
    w << d.FCodEmp << " and cs.BDIECONSUB <> 'ISENTO' and cs.BDIECONSUB is not null order by uf.BDSIGLAUF";
    std::unique_ptr<TSQLMGR> q(Consulta(nullptr, w));
    for (q->First(); !q->Eof(); q->Next()) wEstados.push_back(q->FN("BDSIGLAUF").AsString());
    if (!wUFEmp.empty()) wEstados.push_back(wUFEmp);
    std::sort(wEstados.begin(), wEstados.end());
    wEstados.erase(std::unique(wEstados.begin(), wEstados.end()), wEstados.end());
  }
  {
    std::unique_ptr<TSQLMGR> q(Consulta(nullptr, SQLG625Saidas(d, "6")));
    for (const std::string& uf : wEstados) {
      bool wTeve = false;
      for (q->First(); !q->Eof(); q->Next()) {
        if (q->FN("BDSIGLAUF").AsString() != uf) continue;
        const Currency v = Moeda(q.get(), "VL_TOT_ST_NF");
        if (v <= Currency(0)) continue;
        wTeve = true;
        x.pAdicionaDadosG625(uf, q->FN("BDCSTICMS").AsString(), q->FN("BDCODNAT").AsString(), v,
                             q->FN("IND_EMIT").AsString() == "TRUE", Currency(0), Currency(0), 0);
      }
      if (!wTeve) x.pAdicionaDadosG625Vazio(uf, 0);
    }
  }
  // Entries whose IVA rows go to G625 or whose MVA rows carry a tax to pay, in the company's state.
  {
    std::unique_ptr<TSQLMGR> q(Consulta(nullptr, SQLG625Entradas(d)));
    for (q->First(); !q->Eof(); q->Next()) {
      const Currency v = Moeda(q.get(), "VL_TOT_ST_NF");
      if (v <= Currency(0))
        x.pAdicionaDadosG625Vazio(wUFEmp, 1);
      else
        x.pAdicionaDadosG625(wUFEmp, "", "0", v, true, Currency(0), Currency(0), 1);
    }
  }
  if (FOpInterna) {
    std::unique_ptr<TSQLMGR> q(Consulta(nullptr, SQLG625Saidas(d, "5")));
    for (q->First(); !q->Eof(); q->Next()) {
      const Currency v = Moeda(q.get(), "VL_TOT_ST_NF");
      if (v <= Currency(0))
        x.pAdicionaDadosG625Vazio(wUFEmp, 0);
      else
        x.pAdicionaDadosG625(wUFEmp, q->FN("BDCSTICMS").AsString(), q->FN("BDCODNAT").AsString(), v,
                             q->FN("IND_EMIT").AsString() == "TRUE", Currency(0), Currency(0), 0);
    }
  }
}

// ---- the export

TExportacaoDeSTDADBMGR::~TExportacaoDeSTDADBMGR() {
  SetFinalidade(nullptr);
  SetIndConteudo(nullptr);
  SetExpDifal(nullptr);
  SetOpInterna(nullptr);
}

TExportacaoDeSTDADBMGR* TExportacaoDeSTDADBMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDeSTDADBMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

bool TExportacaoDeSTDADBMGR::Inicializa() {
  const bool w = TExportacao_padrao_Formulas_DBMGR::Inicializa();
  SetFinalidade(nullptr);
  SetIndConteudo(nullptr);
  FBLOCO = nullptr;
  FCdsEmpresa = FCdsDBDifaEntrada = FCdsBDICMSST_UF = FCdsBDICMSST = FCdsICMSPartilha = nullptr;
  return w;
}

void TExportacaoDeSTDADBMGR::SetFinalidade(TComboBox* prCombo) { TrocaReferencia(this, FFinalidade, prCombo); }
void TExportacaoDeSTDADBMGR::SetIndConteudo(TComboBox* prCombo) { TrocaReferencia(this, FIndConteudo, prCombo); }
void TExportacaoDeSTDADBMGR::SetExpDifal(TCheckBox* prCheck) { TrocaReferencia(this, FExpDifal, prCheck); }
void TExportacaoDeSTDADBMGR::SetOpInterna(TCheckBox* prCheck) { TrocaReferencia(this, FOpInterna, prCheck); }

void TExportacaoDeSTDADBMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TExportacao_padrao_Formulas_DBMGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FFinalidade) FFinalidade = nullptr;
  if (prComponent == FIndConteudo) FIndConteudo = nullptr;
  if (prComponent == FExpDifal) FExpDifal = nullptr;
  if (prComponent == FOpInterna) FOpInterna = nullptr;
}

void TExportacaoDeSTDADBMGR::OnGetDados_DeleteCascadeManual(std::string& prTabela, std::string& prCondicaoWhere) {
  prTabela = "TEMPRESAS";
  TSQLMGR* s = GetDaoSelect();
  prCondicaoWhere = "x1.BDCODEMP = " + IntToStr(s->Eof() ? FEmpAtu : s->FN("BDCODEMP").AsInteger());
}

void TExportacaoDeSTDADBMGR::CriaCdsRelatorio() {
  const auto Cria = [this](TClientDataSet*& prCds, const std::vector<std::tuple<const char*, TFieldType, int>>& prCampos,
                           const char* prIndice) {
    delete prCds;
    prCds = new TClientDataSet(this);
    for (const auto& [n, t, s] : prCampos) prCds->AddFieldDef(n, t, s);
    prCds->CreateDataSet();
    prCds->SetIndexFieldNames(prIndice);
  };
  Cria(FCdsEmpresa,
       {{"bdCODEMP", ftInteger, 0}, {"bdPERIODO", ftString, 10}, {"bdEMPRESA", ftString, 100}, {"bdDTINI", ftString, 10},
        {"bdDTFIM", ftString, 10}, {"bdCNPJ", ftString, 18}, {"bdCPFRESP", ftString, 14},
        {"bdDIFAENT_TOTAL_NF", ftCurrency, 0}, {"bdDIFAENT_TOTAL_AJ", ftCurrency, 0},
        {"bdDIFAENT_TOTAL_DECL", ftCurrency, 0}, {"bdPARTILHA_TOTAL_NF", ftCurrency, 0},
        {"bdPARTILHA_TOTAL_AJ", ftCurrency, 0}, {"bdPARTILHA_TOTAL_DECL", ftCurrency, 0}, {"bdSISTEMA", ftInteger, 0}},
       "BDCODEMP;BDPERIODO");
  Cria(FCdsDBDifaEntrada,
       {{"bdCODEMP", ftInteger, 0}, {"bdPERIODO", ftString, 10}, {"bdSITUACAO", ftInteger, 0},
        {"bdTOTAL_NF", ftCurrency, 0}, {"bdTOTAL_AJ", ftCurrency, 0}, {"bdTOTAL_DECL", ftCurrency, 0}},
       "BDCODEMP;BDPERIODO;BDSITUACAO");
  Cria(FCdsICMSPartilha,
       {{"bdCODEMP", ftInteger, 0}, {"bdPERIODO", ftString, 10}, {"bdUF", ftString, 2}, {"bdTOTAL_NF", ftCurrency, 0},
        {"bdTOTAL_AJ", ftCurrency, 0}, {"bdTOTAL_DECL", ftCurrency, 0}},
       "BDCODEMP;BDPERIODO;BDUF");
  Cria(FCdsBDICMSST,
       {{"bdCODEMP", ftInteger, 0}, {"bdPERIODO", ftString, 10}, {"bdMOVIMENTO", ftInteger, 0},
        {"bdEMISSAO", ftInteger, 0}, {"bdTOTAL_NF", ftCurrency, 0}, {"bdTOTAL_AJ", ftCurrency, 0},
        {"bdTOTAL_DECL", ftCurrency, 0}, {"bdTOTAL_ST_COMB", ftCurrency, 0}},
       "BDCODEMP;BDPERIODO;BDMOVIMENTO;BDEMISSAO");
  Cria(FCdsBDICMSST_UF,
       {{"bdCODEMP", ftInteger, 0}, {"bdPERIODO", ftString, 10}, {"bdMOVIMENTO", ftInteger, 0},
        {"bdEMISSAO", ftInteger, 0}, {"bdUF", ftString, 2}, {"bdTOTAL_NF", ftCurrency, 0},
        {"bdTOTAL_AJ", ftCurrency, 0}, {"bdTOTAL_DECL", ftCurrency, 0}, {"bdTIPO", ftInteger, 0}},
       "BDCODEMP;BDPERIODO;BDMOVIMENTO;BDEMISSAO");
}

void TExportacaoDeSTDADBMGR::SetDadosIniciais() {
  TExportacao_padrao_Formulas_DBMGR::SetDadosIniciais();
  if (FIsRelatorio) CriaCdsRelatorio();
}

void TExportacaoDeSTDADBMGR::SetExportaEmpresaReferenciaAtual() {
  TExportacao_padrao_Formulas_DBMGR::SetExportaEmpresaReferenciaAtual();
  // The files are counted over the whole run (not reset per month): the closing message tells
  // whether the run wrote any, whatever its last month held.
  std::unique_ptr<TBloco> wBloco(new TBloco(nullptr));
  FBLOCO = wBloco.get();
  struct TSolta {
    TBloco*& B;
    ~TSolta() { B = nullptr; }
  } wSolta{FBLOCO};
  TSQLMGR* wSel = GetDaoSelect();
  const int wConteudo = FIndConteudo ? FIndConteudo->ItemIndex() : 0;
  TExportSEDIF_SN& x = *FBLOCO->FExpDeSTDA;
  x.pSetaData(FormatDateTime("yyyymmdd", FDataIni), FormatDateTime("yyyymmdd", FDataFim));
  x.SetIndConteudo(wConteudo);
  x.SetIndecadorConteudoBloco9(wConteudo);
  TDaoAgregadoDeSTDA& d = *FBLOCO->DaoAgregadoDeSTDA;
  d.FExpDifal = FExpDifal && FExpDifal->Checked();
  d.FCodEmp = wSel->FN("BDCODEMP").AsInteger();
  d.FSiglaUFSelecao = wSel->FN("BDSIGLAUF").AsString();
  d.FDataIni = FDataIni;
  d.FDataFim = FDataFim;
  d.FIndConteudo = wConteudo;
  d.FFinalidade = FFinalidade ? FFinalidade->ItemIndex() : 0;
  FBLOCO->Bloco0->FInconsistencia = FInconsistencia;
  FBLOCO->BlocoG->FInconsistencia = FInconsistencia;
  FBLOCO->BlocoG->FOpInterna = FOpInterna && FOpInterna->Checked();
  d.SetQuantEmp(wSel->RecordCount());

  if (!d.FConfExpDeSTDA->existeConfiguracao(FEmpAtu, RefToLastDay(RefAtu))) {
    if (FInconsistencia)
      FInconsistencia->Add_Informativo("A empresa " + IntToStr(FEmpAtu) + " não possui configuração de exportação DeSTDA." +
                                           "\r" + "Configurações > Integrações > DeSTDA...",
                                       "Empresa: " + d.fInconsistenciaEmpresa() + " Sem configuração DeSTDA", true);
    return;
  }
  d.SetDaoEmpresa();
  if (TfrStatusProcesso* s = StatusProgresso())
    s->setPrimaryStatusLabel("Empresa: " + IntToStr(FEmpAtu) + " - Exportando bloco 0, aguarde ...");
  FBLOCO->Bloco0->Registros(&d);
  if (TfrStatusProcesso* s = StatusProgresso())
    s->setPrimaryStatusLabel("Empresa: " + IntToStr(FEmpAtu) + " - Exportando bloco G, aguarde ...");
  FBLOCO->BlocoG->Registros(&d);
  const std::string wNome = CaminhoDestino("DeSTDA" + TStrings_Padrao_KVT_Unificado::GetPreencheEsquerda(IntToStr(FEmpAtu), 6, '0') + "_" +
                                           IntToStr(RefAtu) + ".TXT");
  if (FIsRelatorio) {
    x.fSalvaReport(FEmpAtu, FCdsEmpresa, FCdsDBDifaEntrada, FCdsICMSPartilha, FCdsBDICMSST, FCdsBDICMSST_UF, 1);
  } else {
    x.fSalvaArquivo(wNome);
    RegistraArquivo(wNome);
  }
  // The writer's validation messages, as attention items of the company and month.
  if (FInconsistencia)
    for (const std::string& m : x.Mensagens())
      FInconsistencia->Add_Atencao("Empresa " + IntToStr(FEmpAtu) + " - " + GetRefComBarras(RefAtu) + ": " + m);
}

}  // namespace escrita::destda
