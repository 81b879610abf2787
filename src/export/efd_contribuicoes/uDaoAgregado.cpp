// The shared data source of one EFD Contribuições run.

#include "export/efd_contribuicoes/uDaoAgregado.h"

#include "export/efd_contribuicoes/uDaoProduto.h"

#include <algorithm>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/blocop/uAjustesEFDContribuicoes.h"
#include "export/efd_contribuicoes/uBlocoPadrao.h"
#include "export/efd_contribuicoes/uCadastrosContribuicoes.h"
#include "export/efd_contribuicoes/uDaoLanBlocoC.h"
#include "export/efd_contribuicoes/uDaoLanBlocoPadrao.h"
#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uDaoAgregado_ {

int CodEmpDaLinha(TDAOFactory* prDao) {
  if (!prDao || !prDao->Active() || prDao->IsEmpty()) return 0;
  TField* f = prDao->FindField("BDCODEMP");
  return f ? f->AsInteger() : 0;
}

void Lista(TTextoSQL& w, const std::vector<int>& prCodigos) {
  for (size_t i = 0; i < prCodigos.size(); ++i) {
    if (i > 0) w << ", ";
    w << prCodigos[i];
  }
}

// "<alias>.BDCODEMP in (...)", or a condition always true without codes.
void FiltroCodigos(TTextoSQL& w, const std::string& prColuna, const std::vector<int>& prCodigos) {
  if (prCodigos.empty()) {
    w << "1 = 1";
    return;
  }
  w.Identificador(prColuna) << " in (";
  Lista(w, prCodigos);
  w << ")";
}

template <class T>
void Libera(T*& prDao) {
  delete prDao;
  prDao = nullptr;
}

}  // namespace uDaoAgregado_

TDaoAgregado::TDaoAgregado(TComponent* AOwner, std::vector<int> prWhereTotal, TDateTime prDataIni, TDateTime prDataFim,
                           TDAOFactory* prCodEmp)
    : TComponent(AOwner),
      FWhereTotal(std::move(prWhereTotal)),
      FDataIni(prDataIni),
      FDataFim(prDataFim),
      FListaCodigos(new TGuardaCodigo(this)),
      FCodEmp(prCodEmp) {
  // The SCPs of the selection, in its order.
  if (FCodEmp && FCodEmp->Active() && FCodEmp->FindField("BDISSCP")) {
    for (FCodEmp->First(); !FCodEmp->Eof(); FCodEmp->Next())
      if (FCodEmp->FN("BDISSCP").AsBoolean()) FWhereEmpSCP.push_back(FCodEmp->FN("BDCODEMP").AsInteger());
    FCodEmp->First();
  }
}

TDaoAgregado::~TDaoAgregado() {
  namespace n = uDaoAgregado_;
  LimpaDaoEmpSer();
  LimpaDaoEmpEntSai();
  LimpaDaoEmpRedZ();
  LimpaDaoBlocoP();
  LimpaDaoDemaisDoc();
  n::Libera(FDaoTTABINDATIV);
  n::Libera(FDaoNatRec);
  n::Libera(FDAOCidade);
  n::Libera(FDAOContabilista);
  n::Libera(FDAOEmpresa);
  n::Libera(FDAOEmpresaSCP);
  n::Libera(FDAOEmpresaSCPAux);
  n::Libera(FDAOIntEmp);
  n::Libera(FDAOCFOP);
  n::Libera(FDAOProduto);
  n::Libera(FDaoBens);
  n::Libera(FDaoTPLA);
  n::Libera(FDaoCentroCustos);
  n::Libera(FDaoM200);
}

int TDaoAgregado::GetCodEmpAtual() { return uDaoAgregado_::CodEmpDaLinha(FDAOEmpresa); }

int TDaoAgregado::GetCodEmpSelecao() { return uDaoAgregado_::CodEmpDaLinha(FCodEmp); }

// The cost centres go with the accounts: a later company's 0600 holds only its own centres.
void TDaoAgregado::Limpa0500() { FListaCodigos->Limpa(); }

TDonoBlocos* TDaoAgregado::Dono() const { return dynamic_cast<TDonoBlocos*>(Owner()); }

int TDaoAgregado::ColunaEmpresa(const char* prColuna) {
  if (!FDAOEmpresa || FDAOEmpresa->IsEmpty()) return 0;
  TField* f = FDAOEmpresa->FindField(prColuna);
  return f ? f->AsInteger() : 0;
}

int TDaoAgregado::ColunaParametro(const char* prColuna) {
  if (!FDAOIntEmp || FDAOIntEmp->IsEmpty()) return 0;
  TField* f = FDAOIntEmp->FindField(prColuna);
  return f ? f->AsInteger() : 0;
}

// ---- document datasets --------------------------------------------------------------------------

bool TDaoAgregado::SetVariaveisDocumentos(TDAOFactory& prDao, int prCodEmp) {
  std::string wPorSCP = "FALSE";
  if (FCodEmp && !FCodEmp->IsEmpty())
    if (TField* f = FCodEmp->FindField("BDEXPORTAPORSCP")) wPorSCP = UpperCase(Trim(f->AsString()));
  prDao.SetVariavelContexto("W_CODEMP", Variant(prCodEmp));
  prDao.SetVariavelContexto("W_DT_INI", Variant(FDataIni));
  prDao.SetVariavelContexto("W_DT_FIM", Variant(FDataFim));
  prDao.SetVariavelContexto("W_CODPLAPADRAOREF", Variant(ColunaEmpresa("BDCODPLAPADRAOREF")));
  prDao.SetVariavelContexto("W_EXPORTAPORSCP", Variant(wPorSCP == "TRUE" ? std::string("TRUE") : std::string("FALSE")));
  prDao.SetCompentencia(DateToRef(FDataIni));
  return wPorSCP == "TRUE";
}

void TDaoAgregado::SetDAOLancamentoEntrada(int prCodEmp, bool prSoAvanco) {
  auto* wDao = static_cast<TDaoLanEntrada*>(FDaoLanBlocoCEnt);
  if (!wDao) {
    wDao = TDaoLanEntrada::CreateMgr(this);
    FDaoLanBlocoCEnt = wDao;
  }
  const bool wPorSCP = SetVariaveisDocumentos(*wDao, prCodEmp);
  const bool wVazio = ColunaParametro("BDCODCRIT") != 3 || ColunaParametro("BDINCTRIB") == 1;
  wDao->SetLeituraSoAvanco(prSoAvanco, "BDCODEMP;BDCHAVE");
  wDao->CommandText(wVazio ? "SELECT first 0 * FROM VW_EXP_SPED_CONTRIBUICOES_ENT"
                           : "SELECT * FROM VW_EXP_SPED_CONTRIBUICOES_ENT");
  TDAOFactory* wLinhas = wDao->CriaDaoLinhas(prSoAvanco);
  SetVariaveisDocumentos(*wLinhas, prCodEmp);
  // (the lines view serves only documents that come as one row, which an export by SCP has none of)
  wLinhas->CommandText(wVazio || wPorSCP ? "SELECT first 0 * FROM VW_EXP_SPED_CONTRIBUICOES_LIN_ENT"
                                         : "SELECT * FROM VW_EXP_SPED_CONTRIBUICOES_LIN_ENT");
  wDao->IniciaCadastros(ColunaEmpresa("BDCODPLAPADRAOREF"), FDataIni);
  wLinhas->First();
  wDao->SetWhereEmp(FWhereEmp);
  wDao->SetDaoLancamentoC110(FDataFim, FDataIni);
  wDao->SetDaoLancamentoProcessoRef(FDataFim, FDataIni);
}

void TDaoAgregado::SetDAOLancamentoSaida(int prCodEmp, bool prSoAvanco) {
  auto* wDao = static_cast<TDaoLanSaida*>(FDaoLanBlocoCSai);
  if (!wDao) {
    wDao = TDaoLanSaida::CreateMgr(this);
    FDaoLanBlocoCSai = wDao;
  }
  const bool wPorSCP = SetVariaveisDocumentos(*wDao, prCodEmp);
  const bool wVazio = ColunaParametro("BDCODCRIT") != 3;
  wDao->SetLeituraSoAvanco(prSoAvanco, "BDCODEMP;BDCHAVE");
  wDao->CommandText(wVazio ? "select first 0 * FROM VW_EXP_SPED_CONTRIBUICOES_SAI"
                           : "select * FROM VW_EXP_SPED_CONTRIBUICOES_SAI");
  TDAOFactory* wLinhas = wDao->CriaDaoLinhas(prSoAvanco);
  SetVariaveisDocumentos(*wLinhas, prCodEmp);
  // (the lines view serves only documents that come as one row, which an export by SCP has none of)
  wLinhas->CommandText(wVazio || wPorSCP ? "select first 0 * FROM VW_EXP_SPED_CONTRIBUICOES_LIN_SAI"
                                         : "select * FROM VW_EXP_SPED_CONTRIBUICOES_LIN_SAI");
  wDao->IniciaCadastros(ColunaEmpresa("BDCODPLAPADRAOREF"), FDataIni);
  wLinhas->First();
  wDao->SetWhereEmp(FWhereEmp);
  wDao->SetDaoLancamentoC110(FDataFim, FDataIni);
  wDao->SetDaoLancamentoProcessoRef(FDataFim, FDataIni);
  wDao->SetDadosBlocoM(FDataIni, FDataFim, prCodEmp, GetExportaNFComVal(1));
}

// ---- shared fragments and lookups -------------------------------------------------------------

void TDaoAgregado::GetSQLIntSped(TTextoSQL& w, const std::string& prTab) {
  w << " join VW_INT_SPEDPISCOFINS_REF empaux on (";
  w.Identificador(prTab + ".bdcodemp")
      << " = empaux.bdcodemp and coalesce(empaux.bdsomenteblocop, 'FALSE') <> 'TRUE') ";
}

void TDaoAgregado::GetInnerJoinEmpTmp(TTextoSQL& w, const std::string& prApelido) {
  w << " INNER JOIN TMP_EMPRESAS_SELECT ON (TMP_EMPRESAS_SELECT.BDCODEMP = ";
  w.Identificador(prApelido + ".BDCODEMP") << ") ";
}

void TDaoAgregado::GetSqlMovimentoRegCaixa(TTextoSQL& w, const std::string& prMov, bool prTipLan0,
                                           const std::string& prTipoApuracao) const {
  const std::string wTipo = UpperCase(prTipoApuracao);
  if (wTipo != "BDTIPOAPURACAO" && wTipo != "BDTIPOAPURACAORET" && wTipo != "BDTIPOAPURACAORETIR")
    throw Exception("Coluna de apuração inválida para o regime de caixa: " + prTipoApuracao + ".");
  const std::string wMov = UpperCase(prMov);
  if (wMov != "SAI" && wMov != "SER" && wMov != "DEMAISDOC_F100")
    throw Exception("Movimento inválido para o regime de caixa: " + prMov + ".");
  w << "select aux.* from ";
  w.Identificador("OKA_EMP_TMOV" + wMov) << " aux where 1 = 1";
  if (!FWhereEmp.Vazio()) {
    w << " and ";
    FWhereEmp.Escreve(w, "aux");
  }
  if (prTipLan0) {
    if (wMov == "DEMAISDOC_F100")
      w << " and aux.BDIND_OPER <> 0";
    else
      w << " and aux.BDTIPLAN = 0";
  }
  w << " and (select first 1 ";
  w.Identificador("ger." + wTipo)
      << " from oka_base_tempparger ger where ger.bdcodemp = aux.bdcodemp and ger.bdrefemp <= aux.bdreflan"
         " order by ger.bdrefemp desc) = 1";
}

void TDaoAgregado::GetSQLTerceiros(TTextoSQL& w) const {
  const int wRef = DateToRef(FDataIni);
  // The version keeps the name, document, registrations, city and country; the address, phones and
  // the other columns are the participant's own. The payroll code and the mobile phone are kept by
  // no table here: they come empty.
  w << "(select t.BDCODTER, coalesce(ter.BDCGCTER, t.BDCGCTER) BDCGCTER, ter.BDREFEMP,"
       " coalesce(ter.BDAPELIDOTER, t.BDAPELIDOTER) BDAPELIDOTER, coalesce(ter.BDNOMETER, t.BDNOMETER) BDNOMETER,"
       " t.BDLOGRTER, t.BDENDTER, t.BDCOMPTER, t.BDCEPTER, t.BDBAITER, t.BDDDDTER, t.BDFONETER, t.BDFAXTER,"
       " t.BDEMAILTER, coalesce(ter.BDIETER, t.BDIETER) BDIETER, coalesce(ter.BDDATACADTER, t.BDDATACADTER)"
       " BDDATACADTER, t.BDIMTER, coalesce(ter.BDPRURALTER, t.BDPRURALTER) BDPRURALTER, t.BDENQSIMPLESFEDTER,"
       " t.BDINSCSUFRAMATER, cast(null as integer) BDCODGPS, coalesce(ter.BDCODCID, t.BDCODCID) BDCODCID,"
       " coalesce(ter.BDCODPAIS, t.BDCODPAIS) BDCODPAIS, t.BDDDDFAXTER, t.BDNUMTER,"
       " coalesce(ter.BDORGAOPUBLICO, t.BDORGAOPUBLICO) BDORGAOPUBLICO, cast(null as varchar(4)) BDDDDCELULARTER,"
       " cast(null as varchar(15)) BDCELULARTER, t.BDINATIVO"
       " from tterceiro t left join TTERCEIRO_REF ter on (ter.bdcodter = t.bdcodter and ter.bdrefemp = coalesce("
       "(select max(r.bdrefemp) from TTERCEIRO_REF r where r.bdcodter = t.bdcodter and r.bdrefemp <= "
    << wRef << "), (select min(r.bdrefemp) from TTERCEIRO_REF r where r.bdcodter = t.bdcodter))))";
}

std::string TDaoAgregado::GetValorCur(Currency prValor) { return prValor.ToFixed(2, '.'); }

std::string TDaoAgregado::GetCidadeIBGE(int prcodcid, bool prex) {
  if (prex) return "9999999";
  if (!FDAOCidade) SetDAOCidade();
  if (!FDAOCidade->SearchKey("BDCODCID", {Variant(prcodcid)})) return "";
  if (UpperCase(Trim(FDAOCidade->FN("BDSIGLAUF").AsString())) == "EX") return "9999999";
  return PadLeft(IntToStr(FDAOCidade->FN("BDCODIBGE").AsInteger()), 7, '0');
}

bool TDaoAgregado::GetExportaNFComVal(int prEntSai) {
  if (!FDAOIntEmp || FDAOIntEmp->IsEmpty()) return false;
  const char* wColuna = prEntSai == 1 ? "BDEXPNFCOMVALSAI" : prEntSai == 0 ? "BDEXPNFCOMVALENT" : nullptr;
  if (!wColuna) return false;
  TField* f = FDAOIntEmp->FindField(wColuna);
  return f && UpperCase(Trim(f->AsString())) == "TRUE";
}

std::string TDaoAgregado::GetNaturezaReceita(const std::string& prCodigo) {
  const int wCodigo = StrToIntDef(Trim(prCodigo), 0);
  if (wCodigo <= 0) return "";
  if (!FDaoNatRec) {
    FDaoNatRec = TSQLMGR::CreateMgr(this);
    FDaoNatRec->CommandText("select BDCODNATREC, BDNATREC from OKA_BASE_TTAB_NATREC");
  }
  if (!FDaoNatRec->SearchKey("BDCODNATREC", {Variant(wCodigo)}) || FDaoNatRec->FN("BDNATREC").IsNull()) return "";
  return Trim(FDaoNatRec->FN("BDNATREC").AsString());
}

std::string TDaoAgregado::GetIndAtvPreponderante() {
  if (!FDaoTTABINDATIV) {
    FDaoTTABINDATIV = TSQLMGR::CreateMgr(this);
    FDaoTTABINDATIV->CommandText("select * from OKA_BASE_TTABINDATIV");
  }
  if (!FDAOEmpresa || FDAOEmpresa->IsEmpty() || FDAOEmpresa->FN("BDINDATIV").IsNull()) return "";
  if (!FDaoTTABINDATIV->SearchKey("BDINDATIV", {Variant(FDAOEmpresa->FN("BDINDATIV").AsInteger())})) return "";
  return Trim(FDaoTTABINDATIV->FN("BDCODEXPORTAR").AsString());
}

Currency TDaoAgregado::GetValorFatAtvBlocoP(int prCodEmp) {
  Currency wTotal;
  if (!FDaoGerFilialBlocoP || FDaoGerFilialBlocoP->IsEmpty()) return wTotal;
  bool wSomou = false;
  TDAOFactory& d = *FDaoGerFilialBlocoP;
  while (!d.Eof() && d.FN("BDCODEMP").AsInteger() == prCodEmp && d.FN("BDCODTIPO").AsInteger() == 73) {
    wTotal += d.FN("BDVALOR").AsCurrency();
    wSomou = true;
    d.Next();
  }
  if (wSomou && !d.Eof()) d.Prior();
  return wTotal;
}

// ---- registries -------------------------------------------------------------------------------

void TDaoAgregado::SetDAOEmpresas() {
  namespace n = uDaoAgregado_;
  const int wRef = DateToRef(FDataIni);
  if (!FDAOEmpresa) FDAOEmpresa = TEmpresasMGR::CreateMgr(this, false);
  FDAOEmpresa->SetCompentencia(wRef);
  // TEMP: the selected companies (SCPs apart) and, per selected SCP, its ostensive company's row
  // under the SCP's code.
  TTextoSQL wTemp("select empaux.BDCODEMP, empaux.BDCODEMP BDCODEMPEMP, cast(null as integer) BDCODEMPSCP"
                  " from TEMPRESAS empaux where ");
  n::FiltroCodigos(wTemp, "empaux.BDCODEMP", FWhereTotal);
  if (!FWhereEmpSCP.empty()) {
    wTemp << " and empaux.BDCODEMP not in (";
    n::Lista(wTemp, FWhereEmpSCP);
    wTemp << ") union select SCP.BDCODEMPSCP, SCP.BDCODEMP, SCP.BDCODEMPSCP from TEMPRESAS_SCP SCP"
             " join TEMPRESAS empaux on (empaux.BDCODEMP = SCP.BDCODEMP) where SCP.BDCODEMPSCP in (";
    n::Lista(wTemp, FWhereEmpSCP);
    wTemp << ") and (";
    n::FiltroCodigos(wTemp, "empaux.bdCODEMP", FWhereTotal);
    wTemp << " or ";
    n::FiltroCodigos(wTemp, "empaux.bdCODMATRIZ", FWhereTotal);
    // An SCP selected by itself, without its ostensive company, still files under that company's
    // registration (name, CNPJ, state and city of 0000, its establishment in 0140).
    wTemp << " or ";
    n::FiltroCodigos(wTemp, "SCP.BDCODEMPSCP", FWhereTotal);
    wTemp << ")";
  }
  TTextoSQL w("select mat.BDNOMEMP bdNOMEMP_Mat, mat.BDCNPJEMP BDCNPJEMP_Mat, ufm.BDSIGLAUF BDSIGLAUF_Mat,"
              " mat.BDCODCID bdCODCID_Mat, mat.BDSUFRAMA bdSUFRAMA_Mat, TEMP.BDCODEMP, TEMP.BDCODEMPSCP,"
              " e.BDCODMATRIZ, coalesce(ref.BDREFEMP, e.BDREFEMP) BDREFEMP, e.BDCNPJEMP, e.BDCODCID,"
              " coalesce(ref.BDNOMEMP, e.BDNOMEMP) BDNOMEMP, coalesce(ref.BDIEEMP, e.BDIEEMP) BDIEEMP, e.BDIMEMP,"
              " cid.BDNOMCID, uf.BDSIGLAUF, e.BDSUFRAMA, fed.BDINDTIPOINCIDENCIA, fed.BDINDNATPJ, fed.BDINDATIV,"
              " e.BDCODCONFBLOCOP,"
              " coalesce((select first 1 g.BDTIPOAPURACAO from OKA_BASE_TEMPPARGER g where g.BDCODEMP ="
              " TEMP.BDCODEMPSCP and g.BDREFEMP <= ");
  w << wRef << " order by g.BDREFEMP desc), ger.BDTIPOAPURACAO) BDTIPOAPURACAO, ger.BDTIPOAPURACAORET,"
               " ger.BDTIPOAPURACAORETIR, e.BDFORMATRIBUTACAO, ref.BDCODPLAPADRAOREF, ref.BDCODCENTROS,"
               " ref.BDCODPLAPADRAO, enq.BDCODENQFED, e.BDCODCONTYK from ("
    << wTemp
    << ") TEMP join TEMPRESAS e on (e.BDCODEMP = TEMP.BDCODEMPEMP)"
       " left join TEMPRESAS_REF ref on (ref.BDCODEMP = e.BDCODEMP and ref.BDREFEMP = (select max(r2.BDREFEMP)"
       " from TEMPRESAS_REF r2 where r2.BDCODEMP = e.BDCODEMP and r2.BDREFEMP <= "
    << wRef
    << "))"
       " left join VWYK_EMPMENSAL_ABA_FEDE_REF fed on (fed.BDCODEMP = e.BDCODEMP)"
       " left join OKA_BASE_TEMPPARGER ger on (ger.BDCODEMP = e.BDCODEMP and ger.BDREFEMP = (select"
       " max(g2.BDREFEMP) from OKA_BASE_TEMPPARGER g2 where g2.BDCODEMP = e.BDCODEMP and g2.BDREFEMP <= "
    << wRef
    << "))"
       " left join TCIDADE cid on (cid.BDCODCID = e.BDCODCID)"
       " left join TUF uf on (uf.BDCODUF = coalesce(cid.BDCODUF, e.BDCODUF))"
       " left join VW_TENQFED enq on (enq.BDCODEMP = e.BDCODEMP)"
       " left join TEMPRESAS mat on (mat.BDCODEMP = coalesce(e.BDCODMATRIZ, e.BDCODEMP))"
       " left join TCIDADE cidm on (cidm.BDCODCID = mat.BDCODCID)"
       " left join TUF ufm on (ufm.BDCODUF = coalesce(cidm.BDCODUF, mat.BDCODUF))"
       " order by TEMP.BDCODEMP";
  FDAOEmpresa->CommandText(w.Texto());
}

void TDaoAgregado::SetDAOEmpresasSCP(int prIndNatPJ) {
  if (prIndNatPJ <= 2) return;
  const int wIni = DateToRef(FDataIni), wFim = DateToRef(FDataFim);
  if (!FDAOEmpresaSCP) FDAOEmpresaSCP = TTEMPRESAS_SCPMGR::CreateMgr(Owner() ? Owner() : this);
  FDAOEmpresaSCP->SetCompentencia(wFim);
  TTextoSQL w("select ");
  if (prIndNatPJ == 5) w << "first 1 ";
  w << "SCP.BDREFEMP, SCP.BDCODSCP, coalesce(SCP.BDIDENTIFICACAOSCP, '') BDIDENTIFICACAOSCP, SCP.BDDESCSCP,"
       " SCP.BDINFCOMPSCP from TEMPRESAS_SCP SCP where 1 = 1";
  if (!FWhereEmp.Vazio() && FWhereEmp.Modo == TFiltroEmpresas::fmEmpresas) {
    w << " and ";
    FWhereEmp.Escreve(w, "SCP");
  }
  if (FCodEmp && !FCodEmp->IsEmpty() && FCodEmp->FindField("BDISSCP") && FCodEmp->FN("BDISSCP").AsBoolean())
    w << " and SCP.BDCODEMPSCP = " << FCodEmp->FN("BDCODEMP").AsInteger();
  w << " and AAAAMM(coalesce(SCP.BDDATAINICIAL, cast('1900-01-01' as date))) <= " << wIni
    << " and (SCP.BDDATAFINAL is null or AAAAMM(SCP.BDDATAFINAL) >= " << wFim
    << ") group by SCP.BDREFEMP, SCP.BDCODSCP, SCP.BDIDENTIFICACAOSCP, SCP.BDDESCSCP, SCP.BDINFCOMPSCP";
  FDAOEmpresaSCP->CommandText(w.Texto());
  SetDAOEmpresasSCPAux();
}

void TDaoAgregado::SetDAOEmpresasSCPAux() {
  const int wIni = DateToRef(FDataIni), wFim = DateToRef(FDataFim);
  if (!FDAOEmpresaSCPAux) FDAOEmpresaSCPAux = TTEMPRESAS_SCPMGR::CreateMgr(Owner() ? Owner() : this);
  FDAOEmpresaSCPAux->SetCompentencia(wFim);
  TTextoSQL w("select SCP.BDCODEMP, SCP.BDREFEMP, SCP.BDCODSCP, coalesce(SCP.BDIDENTIFICACAOSCP, '')"
              " BDIDENTIFICACAOSCP, SCP.BDDESCSCP, SCP.BDINFCOMPSCP, coalesce((select first 1 p.BDINCTRIB from"
              " OKA_INT_TSPED_PIS_COFINS p where p.BDCODEMP = SCP.BDCODEMPSCP and p.BDREFERENCIA <= ");
  w << wFim
    << " order by p.BDREFERENCIA desc), (select first 1 p.BDINCTRIB from OKA_INT_TSPED_PIS_COFINS p where"
       " p.BDCODEMP = SCP.BDCODEMP and p.BDREFERENCIA <= "
    << wFim
    << " order by p.BDREFERENCIA desc), -1) BDINCTRIB_SCP from TEMPRESAS_SCP SCP where AAAAMM(coalesce("
       "SCP.BDDATAINICIAL, cast('1900-01-01' as date))) <= "
    << wIni << " and (SCP.BDDATAFINAL is null or AAAAMM(SCP.BDDATAFINAL) >= " << wFim
    << ") and SCP.BDREFEMP = (select max(s2.BDREFEMP) from TEMPRESAS_SCP s2 where s2.BDCODEMP = SCP.BDCODEMP"
       " and s2.BDCODSCP = SCP.BDCODSCP and s2.BDREFEMP <= "
    << wFim << ")";
  if (!FWhereEmp.Vazio() && FWhereEmp.Modo == TFiltroEmpresas::fmEmpresas) {
    w << " and ";
    FWhereEmp.Escreve(w, "SCP");
  }
  if (FCodEmp && !FCodEmp->IsEmpty() && FCodEmp->FindField("BDISSCP") && FCodEmp->FN("BDISSCP").AsBoolean())
    w << " and SCP.BDCODEMPSCP = " << FCodEmp->FN("BDCODEMP").AsInteger();
  FDAOEmpresaSCPAux->CommandText(w.Texto());
}

void TDaoAgregado::SetDAOIntEmpresa(const std::vector<int>& prListaEmp) {
  if (!FDAOIntEmp) FDAOIntEmp = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(this, false);
  FDAOIntEmp->GetDadosExportacao(FWhereTotal, DateToRef(FDataIni), FWhereEmpSCP);
  std::string wLista;
  int wQtd = 0;
  for (int wCod : prListaEmp) {
    if (FDAOIntEmp->SearchKey("BDCODEMP", {Variant(wCod)})) continue;
    if (wQtd == 11) {
      wLista += "\r...";
      break;
    }
    std::string wNome;
    if (FDAOEmpresa && FDAOEmpresa->SearchKey("BDCODEMP", {Variant(wCod)})) wNome = FDAOEmpresa->FN("bdnomemp").AsString();
    wLista += "\r" + IntToStr(wCod) + " - ^" + wNome;
    ++wQtd;
  }
  if (wQtd > 0)
    MessageDlgKVT("Empresa(s) sem configuração (Configurações\\Integrações\\Sped contribuições...): " + wLista +
                      "\r\r^Essas informações são primordiais para geração do arquivo.",
                  mtWarning, {mbOK}, 0);
}

void TDaoAgregado::SetDAOCidade() {
  if (!FDAOCidade) FDAOCidade = TCidadeMGR::CreateMgr(this, false);
  FDAOCidade->CommandText("select c.*, u.bdsiglauf from tcidade c, tuf u where c.bdcoduf = u.bdcoduf");
}

void TDaoAgregado::SetDAOContabilista() {
  if (!FDAOContabilista) FDAOContabilista = TSQLMGR::CreateMgr(this);
  FDAOContabilista->CommandText("SELECT CONT.*, ESC.BDCNPJESC FROM TCONTADOR_PADRAO CONT"
                                " left outer join TESCRITORIO ESC on (CONT.BDCODESC = ESC.BDCODESC)");
}

TDAOFactory* TDaoAgregado::GetDaoCFOP() {
  delete FDAOCFOP;
  FDAOCFOP = TDAOFactory::Create(this, "dmYKConsulta", "tbNaturezaOperacao", "OKA_BASE_TNATOP", 0, tpTable, "");
  FDAOCFOP->CommandText("select * from OKA_BASE_TNATOP");
  return FDAOCFOP;
}

TDAOFactory* TDaoAgregado::GetDaoProduto() {
  namespace n = uDaoAgregado_;
  const int wIni = DateToRef(FDataIni);
  n::Libera(FDAOProduto);
  FDAOProduto = TDaoProduto::CreateMgr(this);
  FDAOProduto->SetCompentencia(wIni);
  // The registry's columns of register 0200 (unit, item type, genre, service code, NCM class, fuel)
  // and of 0208 (incidence table and group; the brands have no registry here).
  // The exit code as the product lines write it: without the blanks around it, none when blank.
  TTextoSQL w("select PRO.BDCODEMP, PRO.BDCODPROD, nullif(trim(PRO.BDCODSAIDA), '') BDCODSAIDA, PRO.BDCODUNIMED,"
              " PRO.BDNCMPROD,"
              " PRO.BDDESCPROD, PRO.BDAPEPROD, P.BDCODIGOEAN, F.BDREGEXP bdanp, T.BDTIPOITEMEXP BDTIPOSER,"
              " N.BDCLASSIFICACAO bdclassificacao, G.BDGENERO, lpad(PRO.BDCODTABINCID, 2, '0') BDCODTABINCID,"
              " lpad(PRO.BDGRUPO, 2, '0') BDGRUPO, cast(null as varchar(60)) BDMARCA, trim(U.BDAPEUNIMED) bdapeunimed,"
              " S.BDSERVICO from tcadpro_vinc PRO"
              " left join TCADPRO P on (cast(P.BDCODPROD as varchar(60)) = PRO.BDCODPROD)"
              " left join TUNIDADEMEDIDA U on (U.BDCODUNIMED = PRO.BDCODUNIMED)"
              " left join OKA_BASE_TTABCOMBANP F on (F.BDCODCOMBANP = coalesce(PRO.BDCODCOMBANP, P.BDCODCOMBANP))"
              " left join TTIPO_SERVICO T on (T.BDTIPOSER = coalesce(PRO.BDCODTIPOSER, P.BDCODTIPOSER))"
              " left join TNCM N on (N.BDNCMPROD = PRO.BDNCMPROD)"
              " left join TGENEROPRO G on (G.BDCODGEN = coalesce(PRO.BDCODGEN, P.BDCODGEN))"
              " left join TCODIGO_SERVICO S on (S.BDCODSER = coalesce(PRO.BDCODSER, P.BDCODSER)) where ");
  n::FiltroCodigos(w, "PRO.BDCODEMP", FWhereTotal);
  FDAOProduto->CommandText(w.Texto());
  // The history of the descriptions (register 0205): the month before the start.
  const int wAnterior = DateToRef(IncMonth(FDataIni, -1));
  TSQLMGR* wHistorico = FDAOProduto->CriaDao0205();
  wHistorico->SetCompentencia(wAnterior);
  TTextoSQL h(" select PRO.BDCODPROD,PRO.BDCODEMP,PRO.BDDESCPROD, PRO.BDREFPROD,"
              " nullif(trim(provinc.BDCODSAIDA), '') BDCODSAIDA "
              " from tcadpro_ref PRO join tcadpro_VINC provinc on (provinc.BDCODEMP = PRO.BDCODEMP and"
              " provinc.BDCODPROD = PRO.BDCODPROD) where PRO.bdrefprod = ");
  h << wAnterior << " and ";
  n::FiltroCodigos(h, "PRO.BDCODEMP", FWhereTotal);
  wHistorico->CommandText(h.Texto());
  return FDAOProduto;
}

void TDaoAgregado::SetDaoCodigosContasContab() {
  if (!FDaoTPLA) FDaoTPLA = TContasPlanosMGR::CreateMgr(this);
  FListaCodigos->setDadosTMP_PLANOS_TPLA_ECF(IntToStr(YearOf(FDataIni)));
  const int wEmp = GetCodEmpAtual();
  std::string wCNPJ;
  if (FDAOEmpresa && !FDAOEmpresa->IsEmpty()) wCNPJ = FDAOEmpresa->FN("BDCNPJEMP").AsString();
  TTextoSQL w("select ");
  w << wEmp << " BDCODEMP, coalesce(GRUP.BDCODGRUPOCTAEXP, case P.BDGRUPOCTA when 0 then '01' when 1 then '02'"
               " when 2 then '03' when 3 then '04' when 4 then '05' when 5 then '09' end) COD_NAT_CC,"
               " case coalesce(REF.BDTIPCTA, P.BDTIPCTA) when 0 then 'S' when 1 then 'A' when 2 then 'A' end IND_CTA,"
               " CONTAR_CHAR(cast(P.BDCTALON as varchar(60)), '.') + 1 NIVEL, P.BDCODTPLA COD_CTA, P.BDDATACADCTA,"
               " cast(substring(P.BDNOMTPLA from 1 for 60) as varchar(60)) NOME_CTA, REF.BDCTALON COD_CTA_REF, ";
  // Every collected account is declared from the chart; its association of the year with the
  // referential account the lines named, when there is one, adds the referential data.
  w.Literal(wCNPJ) << " CNPJ_EST, P.BDCTALON from TMP_PLANOS_TPLA_ECF T"
                      " join PLANOS_TPLA P on (cast(P.BDCODPLAPADRAO as varchar(20)) = T.BDCODPLAPADRAO"
                      " and cast(P.BDCODTPLA as varchar(60)) = T.BDCODTPLA)"
                      " left join PLANOS_TPLA_ECF E on (cast(E.BDANO as varchar(10)) = T.BDANO"
                      " and E.BDCODPLAPADRAO = P.BDCODPLAPADRAO and E.BDCODTPLA = P.BDCODTPLA"
                      " and cast(E.BDCODTPLAREF as varchar(60)) = T.BDCODTPLAREF"
                      " and cast(E.BDCODPLAPADRAOREF as varchar(20)) = T.BDCODPLAPADRAOREF)"
                      " left join PLANOS_TPLA_ECF_PADRAO REF on (REF.BDCODPLAPADRAOREF = E.BDCODPLAPADRAOREF"
                      " and REF.BDCODTPLAREF = E.BDCODTPLAREF)"
                      " left join TGRUPOCTA_ECF GRUP on (GRUP.BDCODGRUPOCTAECF = E.BDCODGRUPOCTAECF)";
  FDaoTPLA->CommandText(w.Texto());
}

void TDaoAgregado::SetDaoCodigosCentroCustos() {
  if (!FDaoCentroCustos) FDaoCentroCustos = TCentrosMGR::CreateMgr(this);
  const int wEmp = GetCodEmpAtual();
  const int wPlano = ColunaEmpresa("BDCODCENTROS");
  if (wPlano == 0) {
    if (TDonoBlocos* d = Dono())
      if (TInconsistencias_KVT* l = d->GetInconsistencias())
        l->Add_Erro("Empresa: " + IntToStr(GetCodEmpSelecao() ? GetCodEmpSelecao() : wEmp) +
                        ". Código de centros de custos não informado na empresa para esta referência! " +
                        DateToStr(FDataFim),
                    true);
  }
  const std::string wWhere = FListaCodigos->GetWhereCOD_CCUS();
  // Only the centres collected that are not fixed-asset areas are read; without them, none.
  TTextoSQL w("select ");
  w << wEmp << " bdcodemp, cc.bdcodcentro, cc.bdcodtpcc, substring(cc.bdnomcta from 1 for 60) bdnomcta from"
               " CENTROS_TPCC cc where ";
  std::vector<int> wCodigos;
  for (int i = 0; i < FListaCodigos->ListaCOD_CCUS().Count(); ++i) {
    auto* c = FListaCodigos->ListaCOD_CCUS().Objeto<TCOD_CCUS>(i);
    if (!c->CCUS_DoSPEDICMS) wCodigos.push_back(c->COD_CCUS);
  }
  if (wWhere.empty() || wCodigos.empty())
    w << "1 = 0";
  else
    uDaoAgregado_::FiltroCodigos(w, "cc.BDCODTPCC", wCodigos);
  if (wPlano != 0) w << " and cc.bdcodcentro = " << wPlano;
  FDaoCentroCustos->CommandText(w.Texto());
}

void TDaoAgregado::SetDaoBensLancamentos(bool prExportaPorSCP) {
  if (!FDaoBens) FDaoBens = TOKA_EMP_TBEMMGR::CreateMgr(this);
  if (FDAOEmpresa && FCodEmp && !FCodEmp->IsEmpty())
    FDAOEmpresa->SearchKey("BDCODEMP", {Variant(FCodEmp->FN("BDCODEMP").AsInteger())});
  // The companies reach the procedure through TMP_EMPRESAS_SELECT, never as a filter text.
  TTextoSQL w("select * from oka_sp_exp_spedcontribuicao(");
  w.Data(FDataIni) << ", ";
  w.Data(FDataFim) << ", ";
  w.Literal(prExportaPorSCP ? "TRUE" : "FALSE") << ")";
  FDaoBens->CommandText(w.Texto());
}

void TDaoAgregado::SetDaoLanAJUSTEEFDC() {
  if (!FDaoLanAJUSTEEFDC) FDaoLanAJUSTEEFDC = TOKA_EMP_TAJUSTEEFDCMGR::CreateMgr(this, false);
  TTextoSQL w("select aux.BDCODEMP, cod.bdcodajuexp, aux.BDVALOR, aux.BDTIPOAJUSTE, aux.BDNUMDOC, aux.BDDESCAJUSTE,"
              " aux.BDDATAREF from OKA_EMP_TAJUSTEEFDC aux");
  GetSQLIntSped(w, "aux");
  w << " join OKA_BASE_TTABCODAJUEFDC cod on (cod.bdcodajuefdc = aux.bdcodajuefdc) where aux.BDCODTIPOREG = 5"
       " and aux.bdreferencia between "
    << DateToRef(FDataIni) << " and " << DateToRef(FDataFim);
  if (!FWhereEmp.Vazio()) {
    w << " and ";
    FWhereEmp.Escreve(w, "aux");
  }
  // In the order they were made, so a second export numbers its P210 the same way.
  w << " order by aux.BDCODEMP, aux.BDREFERENCIA, aux.BDCHAVE";
  FDaoLanAJUSTEEFDC->CommandText(w.Texto());
}

void TDaoAgregado::SetDaoM200() {
  if (!FDaoM200) FDaoM200 = TDaoM200::CreateMgr(this);
  FDaoM200->SetWhereEmp(FWhereEmp);
  FDaoM200->SetDaoM205(FDataIni, FDataFim);
  FDaoM200->SetDaoM605(FDataIni, FDataFim);
}

// ---- clean-up ---------------------------------------------------------------------------------

void TDaoAgregado::LimpaDaoEmpSer() { uDaoAgregado_::Libera(FDaoLanBlocoA); }

void TDaoAgregado::LimpaDaoEmpEntSai() {
  uDaoAgregado_::Libera(FDaoLanBlocoCEnt);
  uDaoAgregado_::Libera(FDaoLanBlocoCSai);
  FDaoLanBlocoCPadrao = nullptr;
}

void TDaoAgregado::LimpaDaoEmpRedZ() { uDaoAgregado_::Libera(FDaoReducaoZ); }

void TDaoAgregado::LimpaDaoBlocoP() {
  uDaoAgregado_::Libera(FDaoGerFilialBlocoP);
  uDaoAgregado_::Libera(FDaoGerRegBlocoP);
  uDaoAgregado_::Libera(FDaoLanAJUSTEEFDC);
}

void TDaoAgregado::LimpaDaoDemaisDoc() {
  uDaoAgregado_::Libera(FDaoLanDemaisDoc);
  uDaoAgregado_::Libera(FDaoLanF111);
}

}  // namespace escrita::contribuicoes
