#include "export/estaduais/uOKA_EMP_TGIASTGERDBMGR.h"

#include "assessment/subassessment/uFuncoesFormulaApuracao.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// ---- formula fields

TOKA_BASE_TCONFGIASTFORMMGR* TOKA_BASE_TCONFGIASTFORMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFGIASTFORMMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONFGIASTFORM", prCad, false, false, "", "tbOKA_BASE_TCONFGIASTFORM"));
}

void TOKA_BASE_TCONFGIASTFORMMGR::GetConsulta(int prConfiguracao) {
  TTextoSQL w(
      "SELECT BDCODQUADRO, BDCODCONFGIAST, BDNUMCAMPO, BDDESCFORM, BDFORMULA, BDNUMITEM, BDREADONLY, BDCAMPOINATIVO "
      "FROM OKA_BASE_TCONFGIASTFORM WHERE BDCODCONFGIAST = ");
  w << prConfiguracao << " ORDER BY BDCODCONFGIAST";
  CommandText(w.Texto());
}

int TOKA_BASE_TCONFGIASTFORMMGR::GetChaveServidor(int prChave, int prCODQ, int prQtdChave, int prCODP) {
  TYKMetodosClient w(&Conexao());
  return w.GetChave_OKA_BASE_TCONFGIASTFORM(prChave, prCODQ, prQtdChave, prCODP);
}

// ---- adjustment entries

TOKA_EMP_TLANAJUGIASTMGR* TOKA_EMP_TLANAJUGIASTMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TLANAJUGIASTMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TLANAJUGIAST", prCad, false, false, "", "tbOKA_EMP_TLANAJUGIAST"));
}

int TOKA_EMP_TLANAJUGIASTMGR::GetChaveServidor(int prEmpresa, int prChave, int prQtd) {
  TYKMetodosClient w(&Conexao());
  return w.GetChave_OKA_EMP_TLANAJUGIAST(prEmpresa, prChave, prQtd);
}

void TOKA_EMP_TLANAJUGIASTMGR::GetConsulta(int prEmpresa) {
  TTextoSQL w(
      "select LAN.BDCODEMP, LAN.BDCHAVE, LAN.BDREFERENCIA, LAN.BDDATAEMISSAO, LAN.BDNUMNF, LAN.BDSERIENF, "
      "LAN.BDCONTRIBUINTE, LAN.BDVALOR, UF.BDDESCUF, LAN.BDCODAJUICMSST, case LAN.BDTIPOICMS when 0 then "
      "'Ressarcimento' when 1 then 'Antecipação' when 2 then 'Devolução' end as BDTIPOICMS, iif(coalesce("
      "LAN.BDEC8715, 'FALSE') = 'TRUE', 'Sim', 'Não') as BDEC8715 from OKA_EMP_TLANAJUGIAST LAN left outer join TUF "
      "UF on (LAN.BDCODUF = UF.BDCODUF) where LAN.BDCODEMP = ");
  w << prEmpresa << " order by LAN.BDCODEMP, LAN.BDCHAVE";
  CommandText(w.Texto());
}

// ---- value rows

TOKA_EMP_TGIASTGERREGMGR* TOKA_EMP_TGIASTGERREGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIASTGERREGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIASTGERREG", prCad, false, false, "", "tbOKA_EMP_TGIASTGERREG"));
}

bool TOKA_EMP_TGIASTGERREGMGR::Inicializa() {
  TGIAGERADA_REG_PADRAOMGR::Inicializa();
  FCodUFGIAST = 0;
  return true;
}

void TOKA_EMP_TGIASTGERREGMGR::GravarReg(int prEmpresa, int prReferencia, double prValor, TDAOFactory* prFormula,
                                         int prPeriodo) {
  Append();
  SetCODEMP(prEmpresa);
  SetREFERENCIA(prReferencia);
  SetCODPERIODO(prPeriodo);
  SetNUMCAMPO(prFormula->CampoInteiro("BDNUMCAMPO"));
  SetCODQUADRO(prFormula->CampoInteiro("BDCODQGIAST"));
  SetVALOR(RoundCurrency(Currency(prValor), 4));
  SetCODUF(FCodUFGIAST);
  Post();
}

// ---- header

TOKA_EMP_TGIASTGERMGR* TOKA_EMP_TGIASTGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TGIASTGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIASTGER", prCad, false, false, "", "tbOKA_EMP_TGIASTGER"));
  w->Criar_Contabilizacao(100);
  w->FDAOGIASTGERREG = TOKA_EMP_TGIASTGERREGMGR::CreateMgr(w, true);
  return w;
}

bool TOKA_EMP_TGIASTGERMGR::Inicializa() {
  TGIA_PADRAOMGR::Inicializa();
  FRetificadora = nullptr;
  FCodContador = 0;
  FEC8715 = false;
  return true;
}

void TOKA_EMP_TGIASTGERMGR::SetCriaParser() {
  // The configurations sum the ST of the exits to the state being evaluated (STSAIDASUF and the like).
  RegistraFuncoesFormulaApuracao();
  TGIA_PADRAOMGR::SetCriaParser();
  FParser->SetCalculandoImpostoEstadual(true);
}

void TOKA_EMP_TGIASTGERMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULA";
  FCampoSequencial = "BDNUMCAMPO";
  SetCampoConfiguracao("BDCODCONFGIAST");
  SetCampoConfCadEmp("BDCODCONFGIAST");
  FTabelaFormula = "OKA_BASE_TCONFGIASTFORM";
  FTabelaApuracao = "OKA_EMP_TGIASTGERREG";
  SetTabelaQuadro("OKA_BASE_TCONFGIASTQ");
  SetCampoQuadro("BDCODQGIAST");
  SettabelaOnline("TOL_OKA_EMP_TGIASTGER");
}

int TOKA_EMP_TGIASTGERMGR::GetConfiguracaoEmpresa(int prEmpresa) {
  if (FConfiguracao > 0) return FConfiguracao;
  TTextoSQL w("select BDCODCONFGIAST from TEMPRESAS where BDCODEMP = ");
  w << prEmpresa;
  return static_cast<int>(Conexao().ValorSQL(w.Texto()).AsInt64Def());
}

bool TOKA_EMP_TGIASTGERMGR::GetValidaEmpresa(int prEmpresa) {
  TTextoSQL w("select BDAPURAGIAST, BDEC8715 from TEMPRESAS where BDCODEMP = ");
  w << prEmpresa;
  const auto r = Conexao().ConsultaSQL(w.Texto());
  if (r.empty()) return false;
  FEC8715 = UpperCase(Trim(r[0][1].AsStringDef())) == "TRUE";
  return UpperCase(Trim(r[0][0].AsStringDef())) == "TRUE";
}

void TOKA_EMP_TGIASTGERMGR::SetCarregaFormulas() {
  TTextoSQL w(
      "select FORM.BDCODQUADRO as BDCODQGIAST, FORM.BDCODCONFGIAST, FORM.BDNUMCAMPO, FORM.BDDESCFORM, FORM.BDFORMULA, "
      "FORM.BDNUMITEM, FORM.BDREADONLY, FORM.BDCAMPOINATIVO, UF.BDCODUF from OKA_BASE_TCONFGIASTFORM FORM join "
      "OKA_BASE_TCONFGIASTQ Q on (Q.BDCODQGIAST = FORM.BDCODQUADRO) cross join (select distinct S.BDCODUFCONSUB as "
      "BDCODUF from OKA_EMP_TCONSUB S where S.BDCODEMP = ");
  w << FEmpAtu << ") UF where FORM.BDCODCONFGIAST = " << FConfAtu << " and FORM.BDCAMPOINATIVO <> 'TRUE'";
  if (!FEC8715) w << " AND FORM.BDCODQUADRO <> 3 ";
  w << " order by FORM.BDNUMCAMPO, UF.BDCODUF";
  FParser->FDAOFormulas->CommandText(w.Texto());
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
  TGIA_PADRAOMGR::SetCarregaFormulas();
}

void TOKA_EMP_TGIASTGERMGR::Gravar() {
  TGIA_PADRAOMGR::Gravar();
  SetCODCONF(FConfAtu);
  SetCodContadorDB(FCodContador);
  if (FRetificadora) SetRETIFICADORADB(FRetificadora->Checked() ? "TRUE" : "FALSE");
}

void TOKA_EMP_TGIASTGERMGR::CalculaValoresIniciais() {
  CarregaTiposIntegracao();
  Gravar();
  Post();
  FDAOGIASTGERREG->CommandText(FDAOGIASTGERREG->SelectVazio());
}

void TOKA_EMP_TGIASTGERMGR::CalculaPrincipal() {
  TTextoSQL e("select first 1 BDEXPE310 from VW_INT_SPEDICMS_REF where BDCODEMP = ");
  e << FEmpAtu << " and BDREFERENCIA <= " << FRefAtu << " order by BDREFERENCIA desc";
  FParser->SetExportaE310(UpperCase(Trim(Conexao().ValorSQL(e.Texto()).AsStringDef())) == "TRUE");
  TSQLMGR* f = FParser->FDAOFormulas;
  for (f->First(); !f->Eof(); f->Next()) {
    // Each formula row is evaluated for its own state.
    const int wUF = f->CampoInteiro("BDCODUF");
    FParser->SetCodUF(wUF);
    FDAOGIASTGERREG->SetCodUFGIAST(wUF);
    FNumCampo = f->CampoInteiro(FCampoSequencial);
    FParser->SetMensagemErroFormula("Quadro " + f->CampoTexto(FCampoQuadro) + " Campo " + std::to_string(FNumCampo) +
                                    ": ");
    const Variant v = FParser->Execute(f->CampoTexto(FCampoFormula), FEmpAtu, std::to_string(FRefAtu),
                                       DataBarras(FDataIni), DataBarras(FDataFim), FPerApu, FWhereEmp, "");
    FValCampo = v.IsNull() ? 0.0 : v.AsFloat();
    GravaResult();
  }
}

void TOKA_EMP_TGIASTGERMGR::GravaResult() {
  TGIA_PADRAOMGR::GravaResult();
  FDAOGIASTGERREG->GravarReg(FEmpAtu, FRefAtu, FValCampo, FParser->FDAOFormulas, FPerApu + 1);
}

void TOKA_EMP_TGIASTGERMGR::CompletaCalculo() {
  TGIA_PADRAOMGR::CompletaCalculo();
  if (GetRollBackExecucao()) {
    DesfazUnidade();
    FDAOGIASTGERREG->Close();
    return;
  }
  ConfirmaUnidade();
  CalcE220(FEmpAtu, FRefAtu);
}

void TOKA_EMP_TGIASTGERMGR::CalcE220(int prEmpresa, int prReferencia) {
  TTextoSQL c(
      "select C.BDGERAUTOE220, G.BDCODPERIODO from OKA_EMP_TGIASTGER G join OKA_BASE_TCONFGIAST C on "
      "(C.BDCODCONFGIAST = G.BDCODCONFGIAST) where G.BDCODEMP = ");
  c << prEmpresa << " and G.BDREFERENCIA = " << prReferencia << " order by G.BDCODPERIODO";
  const auto wCab = Conexao().ConsultaSQL(c.Texto());
  if (wCab.empty() || UpperCase(Trim(wCab[0][0].AsStringDef())) != "TRUE") return;
  const int wPeriodo = static_cast<int>(wCab[0][1].AsInt64Def());
  TEscopoTransacao wTransacao(Conexao());
  try {
    // The earlier adjustments go with their links (the link's trigger deletes its adjustment), and any
    // of the same origin left without link.
    TTextoSQL l("delete from TOL_OKA_EMP_TMOVAJUSTE220 T where T.BDCODEMP = ");
    l << prEmpresa << " and T.BDREFERENCIA = " << prReferencia;
    Conexao().ExecSQL(l.Texto());
    TTextoSQL d("Delete From OKA_EMP_TAJUICMSSTE220 where BDCODEMP = ");
    d << prEmpresa << " AND BDREFERENCIA = " << prReferencia << " AND BDCODTIPO = 159 ";
    Conexao().ExecSQL(d.Texto());
    TTextoSQL s(
        "select L.BDCODAJUICMSST, L.BDCODUF, sum(L.BDVALOR) from OKA_EMP_TLANAJUGIAST L where L.BDCODEMP = ");
    s << prEmpresa << " and L.BDREFERENCIA = " << prReferencia
      << " and L.BDCODAJUICMSST > 0 group by L.BDCODAJUICMSST, L.BDCODUF order by L.BDCODAJUICMSST, L.BDCODUF";
    const auto wAjustes = Conexao().ConsultaSQL(s.Texto());
    if (!wAjustes.empty()) {
      // One order per adjustment: the server answers the last of the block.
      const int n = static_cast<int>(wAjustes.size());
      TYKMetodosClient wCliente(&Conexao());
      const int wUltima = wCliente.GetOrdemAjusteICMSSTE220_Integracao(prEmpresa, n);
      for (int i = 0; i < n; ++i) {
        const int wOrdem = wUltima - n + 1 + i;
        TTextoSQL a(
            "insert into OKA_EMP_TAJUICMSSTE220 (BDCODEMP, BDORDEME111220, BDREFERENCIA, BDCODAJUICMS, BDCODUF, "
            "BDVLRAJU, BDCODTIPO) values (");
        a << prEmpresa << ", " << wOrdem << ", " << prReferencia << ", " << wAjustes[i][0].AsInt64Def() << ", "
          << (wAjustes[i][1].IsNull() ? 0 : wAjustes[i][1].AsInt64Def()) << ", "
          << (wAjustes[i][2].IsNull() ? Currency() : wAjustes[i][2].AsCurrency()) << ", 159)";
        Conexao().ExecSQL(a.Texto());
        TTextoSQL v("INSERT INTO TOL_OKA_EMP_TMOVAJUSTE220(bdCODEMP, bdCHAVE, bdCODPERIODO, bdREFERENCIA) VALUES (");
        v << prEmpresa << ", " << wOrdem << ", " << wPeriodo << ", " << prReferencia << ")";
        Conexao().ExecSQL(v.Texto());
      }
    }
    wTransacao.Commit();
  } catch (const Exception& e) {
    const std::string w = "Ajustes E220 da GIA-ST da empresa " + std::to_string(prEmpresa) + ", referência " +
                          std::to_string(prReferencia) + " não gerados: " + e.Message();
    if (FInconsistencia) FInconsistencia->Add_Erro(w);
    throw Exception(w);
  }
}

Currency TOKA_EMP_TGIASTGERMGR::Compensacao(Currency prDebitos, Currency prCreditos) {
  return prDebitos.Raw() < prCreditos.Raw() ? prDebitos : prCreditos;
}

Currency TOKA_EMP_TGIASTGERMGR::GetValorCompensacao(int prEmpresa, int prReferencia, int prCodUF) {
  TTextoSQL w(
      "select coalesce(sum(iif(R.BDNUMCAMPO = 13, R.BDVALOR, 0)), 0), coalesce(sum(iif(R.BDNUMCAMPO in (14, 15, 16, "
      "17), R.BDVALOR, 0)), 0) from OKA_EMP_TGIASTGERREG R where R.BDCODEMP = ");
  w << prEmpresa << " and R.BDREFERENCIA = " << prReferencia << " and R.BDCODUF = " << prCodUF;
  const auto r = Conexao().ConsultaSQL(w.Texto());
  if (r.empty()) return Currency();
  return Compensacao(r[0][0].AsCurrency(), r[0][1].AsCurrency());
}

// ---- posting

int TOKA_EMP_TGIASTGERMGR::TipoIntGIAST(int prPlano) {
  TTextoSQL w("select BDTIPOINTGIAST from TPLANO_CONF_ONLINE where BDCODPLANOONLINE = ");
  w << prPlano;
  return static_cast<int>(Conexao().ValorSQL(w.Texto()).AsInt64Def());
}

bool TOKA_EMP_TGIASTGERMGR::OnLine() {
  if (!EmPassoOnLine()) return true;
  if (TipoIntGIAST(GetPlanoOnline()) != 1 || GetTIPOINTICMS() == 0) return true;
  TTextoSQL w("select distinct S.BDCODUFCONSUB, UF.BDSIGLAUF from OKA_EMP_TCONSUB S join TUF UF on (UF.BDCODUF = "
              "S.BDCODUFCONSUB) where S.BDCODEMP = ");
  w << FEmpAtu << " order by S.BDCODUFCONSUB";
  for (const auto& l : Conexao().ConsultaSQL(w.Texto())) {
    FcodUF = static_cast<int>(l[0].AsInt64Def());
    FSiglaUF = Trim(l[1].AsStringDef());
    ContabilizaEstado(true);
  }
  return true;
}

Currency TOKA_EMP_TGIASTGERMGR::GetNumCampoQuadro(int prNumItemOnline) {
  TTextoSQL w(
      "select coalesce(sum(R.BDVALOR), 0) from OKA_EMP_TGIASTGERREG R join OKA_BASE_TCONFGIASTFORM F on "
      "(F.BDCODCONFGIAST = ");
  w << FConfAtu << " and F.BDCODQUADRO = R.BDCODQUADRO and F.BDNUMCAMPO = R.BDNUMCAMPO) where F.BDCODITEMONLINE = "
    << prNumItemOnline << " and R.BDCODEMP = " << FEmpAtu << " and R.BDCODPERIODO = " << (FPerApu + 1)
    << " and R.BDREFERENCIA = " << FRefAtu << " and R.BDCODUF = " << FcodUF;
  return Conexao().ValorSQL(w.Texto()).AsCurrency();
}

void TOKA_EMP_TGIASTGERMGR::ContabilizaEstado(bool prCarregarContas) {
  // The history of a posting whose account configuration gives none: the kind, the state and the
  // reference.
  const struct {
    const char* Formula;
    TipoLanOnline Tipo;
    Currency Valor;
    const char* Historico;
  } wValores[] = {
      {"GIASTICMSRETST", ttoApuGIASTDebito, GetNumCampoQuadro(293), "ICMS ST retido - UF: *SIGLAUF - Ref: *REF"},
      {"GIASTICMSDEVST", ttoApuGIASTCredito, GetNumCampoQuadro(294), "ICMS ST de devoluções - UF: *SIGLAUF - Ref: *REF"},
      {"GIASTICMSRESS", ttoApuGIASTRessarcimento, GetNumCampoQuadro(295),
       "Ressarcimento de ICMS ST - UF: *SIGLAUF - Ref: *REF"},
      {"GIASTANT", ttoApuGIASTRepasse, GetNumCampoQuadro(296), "Antecipação de ICMS ST - UF: *SIGLAUF - Ref: *REF"},
      {"GIASTCOMPENS", ttoApuGIASTCompensacao, GetValorCompensacao(FEmpAtu, FRefAtu, FcodUF),
       "Compensação de ICMS ST - UF: *SIGLAUF - Ref: *REF"}};
  bool wAlgum = false;
  for (const auto& v : wValores) wAlgum = wAlgum || v.Valor.Raw() > 0;
  if (prCarregarContas) GetCarregaPlanoDeContabilizacao({"03.002.000000012"}, wAlgum, true, false);
  for (const auto& v : wValores) {
    if (v.Valor.Raw() <= 0 || GetRollBackExecucao()) continue;
    FComplementoInconsitencia = " - UF: " + FSiglaUF;
    const TConf_Online_Lista wContas =
        GetContas(GetFormulaApuImp(v.Formula, "GIAST"), v.Tipo, true, GetDataLancamentoContabil(), true, false, "");
    FComplementoInconsitencia.clear();
    AddLanc(wContas, v.Valor, v.Tipo, thvNenhum, nullptr, v.Historico);
  }
}

bool TOKA_EMP_TGIASTGERMGR::ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano, int prEmpresa,
                                          TInconsistencias_KVT* prLista) {
  TGIA_PADRAOMGR::ReContabiliza(prDataIni, prDataFim, prNovoPlano, prEmpresa, prLista);
  if (TipoIntGIAST(prNovoPlano) != 1) return true;
  FInconsistencia = prLista;
  SetNomeCampoTabela();
  // Every state and reference stored: the states of each worksheet's value rows.
  ReContabilizaCabecalhos(prDataIni, prDataFim, prNovoPlano, prEmpresa, *FDAOGIASTGERREG, [this] {
    TTextoSQL w("select distinct R.BDCODUF, UF.BDSIGLAUF from OKA_EMP_TGIASTGERREG R left join TUF UF on (UF.BDCODUF "
                "= R.BDCODUF) where R.BDCODEMP = ");
    w << FEmpAtu << " and R.BDCODPERIODO = " << (FPerApu + 1) << " and R.BDREFERENCIA = " << FRefAtu
      << " order by R.BDCODUF";
    for (const auto& l : Conexao().ConsultaSQL(w.Texto())) {
      FcodUF = static_cast<int>(l[0].AsInt64Def());
      FSiglaUF = Trim(l[1].AsStringDef());
      ContabilizaEstado(false);
    }
  });
  FInconsistencia = nullptr;
  return true;
}

std::vector<std::string> TOKA_EMP_TGIASTGERMGR::GetScriptDeleteIntermediarios(TDateTime prDataInicial,
                                                                              TDateTime prDataFinal, int /*prPlanoNovo*/,
                                                                              int prEmpresa) {
  SetNomeCampoTabela();
  return GetScriptDeleteVinculosPeriodo(prDataInicial, prDataFinal, prEmpresa);
}

}  // namespace escrita
