// The engine of the state adjustment-code plans: the run over the stored entries of a period (the
// line selection, the matching of every line and the one script of the run), the consultation of a
// plan's actions and the registration of the observations per CFOP the run needs.

#include "entries/headers/Observacao.h"
#include "platform/enlace/servidor/LogProcesso.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESCATPadraoExecucao_ {

// The models a run selects, and the three groups its statements cover.
constexpr TTextoSQL::TTrecho cModelosRun = "1,4,55,65,100,7,8,9,10,11,26,27,57,67,800,63,6,28,29,66";

// The model group of a line: "1,4,55,65,100", "6,28,29,66", or the transport models.
const char* GrupoModelo(int prModelo) {
  switch (prModelo) {
    case 1: case 4: case 55: case 65: case 100:
      return "1,4,55,65,100";
    case 6: case 28: case 29: case 66:
      return "6,28,29,66";
    default:
      return "7,8,9,10,11,26,27,57,67,800,63";
  }
}

// A whole number typed on the screen: anything else stops the run before it writes.
int64_t NumeroDigitado(const std::string& prTexto, const char* prCampo) {
  int64_t w = 0;
  if (!TryStrToInt64(Trim(prTexto), w))
    throw Exception(std::string(prCampo) + " inválido: \"" + Trim(prTexto) + "\" não é um número inteiro.");
  return w;
}

// A date as the database reads 'mm/dd/yyyy', from a typed date.
void DataAmericana(TTextoSQL& w, TDateTime prData) { w.Literal(FormatDateTime("mm/dd/yyyy", prData)); }

}  // namespace uOKA_BASE_TPLANOACOESCATPadraoExecucao_
using namespace uOKA_BASE_TPLANOACOESCATPadraoExecucao_;

// ---- working objects ----------------------------------------------------------------------------

void TOKA_BASE_TPLANOACOESCATPadrao::IniciaObjetos() {
  FechaStatus();
  delete FDAOEmpresaSQL;
  delete FDAOSqlLancamentos;
  FDAOEmpresaSQL = TSQLMGR::CreateMgr(this);
  FDAOSqlLancamentos = TSQLMGR::CreateMgr(this);
  FSqlConsulta = FSqlConsultaOriginal;
  FSqlLinhas.clear();
  FListaSql.clear();
  FListaSqlTroca.clear();
  FListaChavesTroca.clear();
  FParametroFiltro.Clear();
  FEmpAtual.clear();
  FTotLanc = FChaveMin = FChaveMax = 0;
  FWhereSql = TTextoSQL();
  FCodEmp = FEditCodEmp ? FEditCodEmp->GetCodigo() : 0;
}

void TOKA_BASE_TPLANOACOESCATPadrao::FechaStatus() {
  delete FBarraProgressao;
  FBarraProgressao = nullptr;
}

void TOKA_BASE_TPLANOACOESCATPadrao::Status(const std::string& prTexto) {
  if (FBarraProgressao) FBarraProgressao->setPrimaryStatusLabel(prTexto);
}

int TOKA_BASE_TPLANOACOESCATPadrao::EmpresaDaLinha() {
  int w = 0;
  if (FDAOSqlLancamentos && FDAOSqlLancamentos->Active() && !FDAOSqlLancamentos->Eof())
    w = TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDCODEMP");
  if (w <= 0) w = StrToIntDef(FEmpAtual, 0);
  if (w <= 0) w = FCodEmp;
  return w;
}

void TOKA_BASE_TPLANOACOESCATPadrao::AdicionaUnico(const std::string& prSQL) {
  for (const auto& s : FListaSqlTroca)
    if (s == prSQL) return;
  FListaSqlTroca.push_back(prSQL);
}

// ---- line selection -----------------------------------------------------------------------------

void TOKA_BASE_TPLANOACOESCATPadrao::SetSqlFiltros(const std::string& prTabela) {
  // prTabela is the entry alias of the line query (always "lanfil").
  (void)prTabela;
  const bool wRedZ = FTipoTrocaLancTroca == tltRedZ;
  {
    TTextoSQL c("lanfil.bdMODELO in (");
    c << cModelosRun << ")";
    FWhereSql.Condicao(c);
  }
  auto Chave = [](TEdit* e) { return e ? StrToIntDef(Trim(e->Text()), 0) : 0; };
  if (const int k = Chave(FEditChaveInicial); k > 0) {
    TTextoSQL c("lanfil.BDCHAVE >= ");
    c << k;
    FWhereSql.Condicao(c);
  }
  if (const int k = Chave(FEditChaveFinal); k > 0) {
    TTextoSQL c("lanfil.BDCHAVE <= ");
    c << k;
    FWhereSql.Condicao(c);
  }
  if (FEditNumDocIni && !Trim(FEditNumDocIni->Text()).empty()) {
    TTextoSQL c("cast(");
    if (wRedZ)
      c << "lanfil.BDNUMCUPINI";
    else
      c << "lanfil.BDNUMDOCINI";
    c << " as numeric(15,0)) >= " << NumeroDigitado(FEditNumDocIni->Text(), "Número inicial");
    FWhereSql.Condicao(c);
  }
  if (FEditNumDocFim && !Trim(FEditNumDocFim->Text()).empty()) {
    TTextoSQL c("cast(");
    if (wRedZ)
      c << "lanfil.BDNUMCUPFIN";
    else if (FTipoTrocaLancTroca == tltEntradas)
      c << "lanfil.BDNUMDOCINI";  // incoming entries have a single number
    else
      c << "lanfil.BDNUMDOCFIM";
    c << " as numeric(15,0)) <= " << NumeroDigitado(FEditNumDocFim->Text(), "Número final");
    FWhereSql.Condicao(c);
  }
}

void TOKA_BASE_TPLANOACOESCATPadrao::SetSqlLancamentoEntSai(bool prSaida) {
  FWhereSql = TTextoSQL();
  FListaSql.clear();
  TTextoSQL c(
      "select lanfil.bdCODEMP, lanfil.bdCHAVE, i.bdORDEM, pro.BDORDEMPRO, ");
  if (prSaida)
    c << "lanfil.bdDATAEMISSAO, ";
  else
    c << "lanfil.bdDATAENTRADAENT, ";
  c << "lanfil.bdCODTER, lanfil.bdNUMDOCINI, lanfil.bdMODELO, i.bdCODNAT, nat.BDCLASSIFICACAO as bdCLASS_NAT, "
       "pro.bdCODPROD, "
       "case when pro.BDCODEMP is not null then pro.BDCODCSTICMS "
       "when lanfil.bdMODELO in (1,4,55,65,100) then c190.BDCODCSTICMS "
       "when lanfil.bdMODELO in (7,8,9,10,11,26,27,57,67,800,63) then i.BDCODCSTICMS end as bdCODCSTICMS, "
       "coalesce(pro.bdALIQICMS, c190.bdALIQICMS, i.bdALIQICMS) as bdALIQICMS, "
       "PROD.BDNCMPROD, PROD.BDCODTIPI, lanfil.BDREFLAN, "
       "case when char_length(TER.BDCGCTER) = 18 then 'PJ' ";
  if (prSaida)
    c << "when char_length(TER.BDCGCTER) = 14 and upper(coalesce(TER.BDSIGLAUF, '')) <> 'EX' then 'PF' ";
  else
    c << "when upper(coalesce(TER.BDSIGLAUF, '')) <> 'EX' then 'PF' ";
  c << "end as BDTERPJPF, lanfil.BDESPECIE, lanfil.BDSERIE, TER.BDCODUF as BDCODUFMOV, "
       "pro.BDMOTDESONERACAO as BDCODMOTDES";
  FListaSql.push_back(c.Texto());
  FListaSql.push_back(" FROM (");
  FListaSql.push_back(TPlanoTrocaLancamentosMGR::EditaConsulta(FSqlConsulta, prSaida));
  FListaSql.push_back(") lanfil");
  TTextoSQL j;
  if (prSaida)
    j << " left outer join OKA_EMP_TMOVSAIITENS i";
  else
    j << " left outer join OKA_EMP_TMOVENTITENS i";
  j << " on (i.BDCODEMP = lanfil.BDCODEMP and i.BDCHAVE = lanfil.BDCHAVE)";
  if (prSaida)
    j << " left outer join OKA_EMP_TC190SAI c190";
  else
    j << " left outer join OKA_EMP_TC190ENT c190";
  j << " on (c190.BDCODEMP = i.BDCODEMP and c190.BDCHAVE = i.BDCHAVE and c190.BDORDEM = i.BDORDEM"
       " and lanfil.bdMODELO in (1,4,55,65,100))"
       " left outer join OKA_BASE_TNATOP nat on (nat.BDCODNAT = i.BDCODNAT)";
  if (prSaida)
    j << " left outer join OKA_EMP_TMOVPROSAI pro";
  else
    j << " left outer join OKA_EMP_TMOVPROENT pro";
  j << " on (pro.BDCODEMP = i.BDCODEMP and pro.BDCHAVE = i.BDCHAVE and pro.BDORDEM = i.BDORDEM)"
       " left outer join TCADPRO_VINC PROD on (PROD.BDCODEMP = pro.BDCODEMP and PROD.BDCODPROD = pro.BDCODPROD)"
       " left outer join SP_CONSULTA_TERCEIROREF("
    << GetRefMicro() << ", lanfil.BDCODTER) TER on (TER.BDCODTER = lanfil.BDCODTER) ";
  FListaSql.push_back(j.Texto());

  // Screen filters: the entry date, then the models, keys and document numbers.
  TTextoSQL wCampoData;
  if (prSaida)
    wCampoData << "lanfil.BDDATASAIDA";
  else
    wCampoData << "lanfil.BDDATAENTRADAENT";
  if (FEditDataInicial && FEditDataInicial->GetDataTexto().Value > 0) {
    TTextoSQL d = wCampoData;
    d << " >= ";
    DataAmericana(d, FEditDataInicial->GetDataTexto());
    FWhereSql.Condicao(d);
  }
  if (FEditDataFinal && FEditDataFinal->GetDataTexto().Value > 0) {
    TTextoSQL d = wCampoData;
    d << " <= ";
    DataAmericana(d, FEditDataFinal->GetDataTexto());
    FWhereSql.Condicao(d);
  }
  SetSqlFiltros("lanfil");
  FListaSql.push_back(FWhereSql.Texto());
  FSqlLinhas.clear();
  for (const auto& s : FListaSql) FSqlLinhas += s + "\n";
}

void TOKA_BASE_TPLANOACOESCATPadrao::SetSqlLancamentos(bool /*prPegarSQL*/) {
  SetSqlLancamentoEntSai(FTipoTrocaLancTroca == tltSaidas);
  FListaSqlTroca.push_back("DELETE FROM TMP_OKA_EMP_TPLANOTROCATEMP;");
  FListaSqlTroca.push_back("INSERT INTO TMP_OKA_EMP_TPLANOTROCATEMP (BDCODEMP, BDCHAVE) SELECT DISTINCT L.BDCODEMP, "
                           "L.BDCHAVE FROM (" + FSqlLinhas + ") L WHERE L.BDCHAVE IS NOT NULL;");
  FListaSqlTroca.push_back("DELETE FROM TMP_OKA_EMP_TX195_TEMP; ");
  FListaSqlTroca.push_back("DELETE FROM TMP_OKA_EMP_TX197_TEMP; ");
  FListaSqlTroca.push_back("DELETE FROM TMP_OKA_EMP_TC177_TEMP; ");
  FDAOSqlLancamentos->CommandText("SELECT MIN(L.BDCHAVE) AS BDMIN, MAX(L.BDCHAVE) AS BDMAX, COUNT(L.BDCHAVE) AS BDQTD "
                                  "FROM (" + FSqlLinhas + ") L",
                                  eaOpen);
  FChaveMin = TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDMIN");
  FChaveMax = TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDMAX");
  FTotLanc = TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDQTD");
  const bool wSaida = FTipoTrocaLancTroca == tltSaidas;
  FDAOSqlLancamentos->CommandText(
      "SELECT * FROM (" + FSqlLinhas + ") L ORDER BY L.BDCODEMP, L.BDCHAVE, L.BDORDEM, " +
          std::string(wSaida ? "L.BDDATAEMISSAO" : "L.BDDATAENTRADAENT") + ", L.BDCODTER, L.BDNUMDOCINI",
      eaOpen);
}

// ---- application of the matched actions -----------------------------------------------------------

namespace uOKA_BASE_TPLANOACOESCATPadraoExecucao_ {

// The line of the run's current row, as the matching reads it.
void PreencheLinha(TParametroFiltroTrocaCAT& p, TDAOFactory* d, TDAOFactory* prEmpresa, bool prSaida) {
  p.Clear();
  p.iCODPROD = TDAOFactory::CampoInteiro(d, "BDCODPROD");
  p.iMODELO = TDAOFactory::CampoInteiro(d, "BDMODELO");
  p.iCODNAT = TDAOFactory::CampoInteiro(d, "BDCODNAT");
  p.sCLASSNAT = TDAOFactory::CampoTexto(d, "BDCLASS_NAT");
  p.iCODCSTICMSFIL = TDAOFactory::CampoInteiro(d, "BDCODCSTICMS");
  p.cALIQICMS = TDAOFactory::CampoMoeda(d, "BDALIQICMS");
  p.iNCMPROD = TDAOFactory::CampoInteiro(d, "BDNCMPROD");
  p.iCodTer = TDAOFactory::CampoInteiro(d, "BDCODTER");
  p.iCODUFEMP = prEmpresa && prEmpresa->Active() && !prEmpresa->IsEmpty() ? TDAOFactory::CampoInteiro(prEmpresa, "BDCODUF") : 0;
  p.sESPECIE = TDAOFactory::CampoTexto(d, "BDESPECIE");
  p.sSERIE = TDAOFactory::CampoTexto(d, "BDSERIE");
  p.iCODUFMOV = TDAOFactory::CampoInteiro(d, "BDCODUFMOV");
  p.iCODMOTDES = TDAOFactory::CampoInteiro(d, "BDCODMOTDES");
  p.iTIPOLAN = prSaida ? 2 : 1;
  const std::string wTipo = TDAOFactory::CampoTexto(d, "BDTERPJPF");
  if (wTipo == "PJ")
    p.iTipoPart = 1;
  else if (wTipo == "PF")
    p.iTipoPart = 2;
}

}  // namespace uOKA_BASE_TPLANOACOESCATPadraoExecucao_

void TOKA_BASE_TPLANOACOESCATPadrao::AplicaAcoes(bool prPrimeiraChave) {
  if (EhC177()) {
    AplicaAcoesC177(prPrimeiraChave);
    return;
  }
  PreencheLinha(FParametroFiltro, FDAOSqlLancamentos, FDAOEmpresaSQL, FTipoTrocaLancTroca == tltSaidas);
  const int wChave = GetChaveAcoes(FParametroFiltro, prPrimeiraChave);
  if (wChave <= 0) return;
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  std::string wTexto = std::to_string(a->GetCODPLACAT()) + "." + std::to_string(wChave) + ".(" +
                       GrupoModelo(FParametroFiltro.iMODELO) + ")";
  if (FCalculaSubAjuste && a->Coluna("BDSUBCODAJUC197"))
    wTexto += "." + std::to_string(TDAOFactory::CampoInteiro(a, "BDSUBCODAJUC197"));
  for (const auto& s : FListaChavesTroca)
    if (s == wTexto) return;
  FListaChavesTroca.push_back(wTexto);
  SetInsertSpedAcaoMovC195();
  SetInsertSpedAcaoMovC197();
}

void TOKA_BASE_TPLANOACOESCATPadrao::AplicaAcoesC177(bool prPrimeiraChave) {
  PreencheLinha(FParametroFiltro, FDAOSqlLancamentos, FDAOEmpresaSQL, FTipoTrocaLancTroca == tltSaidas);
  FParametroFiltro.iNCM = TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDNCMPROD");
  FParametroFiltro.iCodTipi = TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDCODTIPI");
  const int wChave = GetChaveAcoes(FParametroFiltro, prPrimeiraChave);
  if (wChave <= 0) return;
  const std::string wTexto = std::to_string(Acoes()->GetCODPLACAT()) + "." + std::to_string(wChave);
  for (const auto& s : FListaChavesTroca)
    if (s == wTexto) return;
  FListaChavesTroca.push_back(wTexto);
  SetInsertSpedAcaoMovC177();
}

// ---- the run --------------------------------------------------------------------------------------

bool TOKA_BASE_TPLANOACOESCATPadrao::Execute(bool prPegarSQL) {
  const std::string wErroTitulo = "Erro na aplicação do plano de configuração " + FDescPlano + "!\rErro: ";
  if (FTipoTrocaLancTroca != tltEntradas && FTipoTrocaLancTroca != tltSaidas) {
    MessageDlgKVT(wErroTitulo + "o plano se aplica somente a lançamentos de entrada ou de saída.", mtWarning, {mbOK},
                  0);
    return false;
  }
  try {
    IniciaObjetos();
    FBarraProgressao = TfrStatusProcesso::createStatusProcess(Owner() ? Owner() : this, 2);
    Status("Aplicando o plano de configuração " + FDescPlano + ", aguarde...");
    if (FBarraProgressao) FBarraProgressao->ProcessMessages();
    {
      TTextoSQL s("Select * from SP_CONSULTAEMPRESAS_SIS(");
      s << GetRefMicro() << "," << FCodEmp << ",0)";
      FDAOEmpresaSQL->CommandText(s.Texto(), eaOpen);
    }
    TTextoSQL wFiltro;
    if (FTipoTrocaLancTroca == tltEntradas)
      wFiltro << " and (a.bdMOVIMENTO in (0,1)) ";
    else
      wFiltro << " and (a.bdMOVIMENTO in (0,2)) ";
    if (FEditChave && FEditChave->GetCodigo() > 0) wFiltro << " and a.bdCHAVE = " << FEditChave->GetCodigo() << " ";
    CarregaDAOAcoesExistentes(FEditCodPlanoTroca ? FEditCodPlanoTroca->GetCodigo() : 0, FCodEmp,
                              Owner() ? std::string(Owner()->ClassName()) : std::string(), wFiltro);
    FListaSqlTroca.clear();
    SetSqlLancamentos(prPegarSQL);
    if (prPegarSQL) {
      FechaStatus();
      return false;
    }
    if (!GetCriaObservacaoesCFOPs()) {
      FechaStatus();
      return false;
    }
    TSQLMGR* d = FDAOSqlLancamentos;
    d->Last();
    d->First();
    Status("Lendo lançamentos: 1 de " + std::to_string(FTotLanc));
    FEmpAtual.clear();
    TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
    for (int n = 1; !d->Eof(); ++n) {
      if (n % 100 == 0) {
        if (FBarraProgressao && FTotLanc > 0) FBarraProgressao->setPrimaryStatusProgress((n + 1) * 100 / FTotLanc);
        Status("Lendo lançamentos: " + std::to_string(n) + " de " + std::to_string(FTotLanc));
      }
      a->First();
      bool wPrimeira = true;
      while (!a->Eof()) {
        AplicaAcoes(wPrimeira);
        wPrimeira = false;
      }
      FEmpAtual = std::to_string(TDAOFactory::CampoInteiro(d, "BDCODEMP"));
      d->Next();
    }
    GetInsertsTabelasFisicas();
    Status("Gravando alterações na base, aguarde...");
    // Every statement or none, on the run's own connection (its work tables are private to it).
    const std::string wErro = FDAOSqlLancamentos->Executa_Script(FListaSqlTroca);
    FechaStatus();
    if (!wErro.empty()) {
      MessageDlgKVT(wErroTitulo + wErro, mtWarning, {mbOK}, 0);
      return false;
    }
    {
      TSQLMGR* m = getSQLMgr_do_Pool();
      struct TDevolve {
        TSQLMGR*& M;
        ~TDevolve() { devolveSQLMgr_Pool(M); }
      } wDevolve{m};
      TLogProcesso(*m).GravaEvento(FTipoTrocaLancTroca == tltSaidas ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVENT", 4,
                                   "Aplicação do plano de configuração " + FDescPlano);
    }
    MessageDlgKVT("Processo de aplicação do plano de configuração " + FDescPlano + " finalizado!", mtInformation,
                  {mbOK}, 0);
    if (auto* f = dynamic_cast<TForm*>(Owner())) f->Close();
    return true;
  } catch (const Exception& e) {
    FechaStatus();
    MessageDlgKVT(wErroTitulo + e.Message(), mtWarning, {mbOK}, 0);
    return false;
  }
}

// ---- consultation ---------------------------------------------------------------------------------

void TOKA_BASE_TPLANOACOESCATPadrao::GetConsulta(int prCodPla) {
  const std::string& c = FFieldCodPlaCat;
  TTextoSQL w;
  if (EhC177()) {
    w << " SELECT C177.";
    w.Identificador(c) << ", C177.BDCHAVE, C177.BDMOVIMENTO, MDL.BDMODELOSTR BDMODELO, "
                          " C177.BDCODTER,TER.BDNOMETER,C177.BDCODNCM,C177.BDCODTIPI,C177.BDCODPROD, "
                          "PROD.BDDESCRICAOUNICA BDDESCPROD, "
                          " C177.BDALIQICMS,C177.BDREADONLY,T56.BDCODINFAD56 BDCODITEMGIAF, T56.BDDESCRICAO BDDESCGIAF, "
                          " C177.BDOPEDIFIMPORTACAO,C177.BDINCENTIVOTRANSP,C177.BDSAIINCENTIVADAPORIMP "
                          " FROM ( SELECT * FROM ";
    w.Identificador(FTabelaAcoes) << " C177";
    if (prCodPla > 0) {
      w << " WHERE ";
      w.Identificador(c) << " = " << prCodPla;
    }
    w << ") C177 LEFT OUTER JOIN VW_TTERCEIRO TER ON (TER.BDCODTER = C177.BDCODTER)"
         " LEFT OUTER JOIN TCADPRO PROD ON (PROD.BDCODPROD = C177.BDCODPROD)"
         " LEFT OUTER JOIN OKA_BASE_TTABMODELOLAN MDL ON (MDL.BDMODELO = C177.BDMODELO)"
         " LEFT OUTER JOIN OKA_BASE_TTABINFAD56 T56 ON (T56.BDORDEM56 = C177.BDCODITEMGIAF)";
  } else {
    w << " SELECT CAT.";
    w.Identificador(c) << ", CAT.BDCHAVE, CAT.BDMOVIMENTO, CAT.BDCODOBSC195, OBS.BDNOMEOBS, CAT.BDCODAJUC197, "
                          "AJU.BDCODAJUPAD, AJU.BDDESCAJU, CAT.BDREADONLY ";
    if (EhCATSP())
      w << ", CAT.BDLANCAREM, CAT.BDTIPCALC, CAT.BDGERAROBSERVACAO, MDL.BDMODELOSTR ";
    else if (EhSEFSC())
      w << ", CAT.BDORDEMITEM1400, IPM.BDDESCRICAO, CAT.BDGERAROBSERVACAO, CAT.BDCODCOMPAJU, "
           "CAT.BDCODCOMPAJU AS BDCODCOMPAJUDESC,"
           "  CAT.BDPERCENTUAL, CAT.BDSUBCODAJUC197 AS BDSUBAJUC197, SAJU.BDDESCAJU AS BDDESCSUBAJU, CAT.bdALIQICMS, "
           "CAT.BDVALOR, "
           "  SAJU.BDCODAJUPAD AS BDCODSUBAJUPAD, CAT.BDTERPJPF ";
    else if (EhAjuste())
      w << ", CAT.BDCODCOMPAJU, CAT.BDCODCOMPAJU AS BDCODCOMPAJUDESC,"
           "  CAT.BDPERCENTUAL, CAT.BDSUBCODAJUC197 AS BDSUBAJUC197, SAJU.BDDESCAJU AS BDDESCSUBAJU, CAT.bdALIQICMS, "
           "CAT.BDVALOR, "
           "  SAJU.BDCODAJUPAD AS BDCODSUBAJUPAD, CAT.BDTERPJPF, "
           "  UFEMP.BDSIGLAUF BDCODUFEMP, UFMOV.BDSIGLAUF BDCODUFMOV, MODELO.BDMODELOSTR BDMODELO, CAT.BDESPECIE, "
           "CAT.BDSERIE, MOTDES.BDDESCMOTDES BDCODMOTDES ";
    w << " FROM ( SELECT * FROM ";
    w.Identificador(FTabelaAcoes) << " CAT";
    if (prCodPla > 0) {
      w << " WHERE ";
      w.Identificador(c) << " = " << prCodPla;
    }
    w << ") CAT LEFT OUTER JOIN OKA_BASE_TOBSERVACAO OBS ON (OBS.BDCODOBS = CAT.BDCODOBSC195)"
         " LEFT OUTER JOIN OKA_BASE_TTABCODAJU AJU ON (AJU.BDCODAJU = CAT.BDCODAJUC197)";
    if (EhCATSP())
      w << " LEFT OUTER JOIN OKA_BASE_TTABMODELOLAN MDL ON (MDL.BDMODELO = CAT.BDMODELO)";
    else if (EhSEFSC())
      w << " LEFT OUTER JOIN OKA_BASE_TTABCODITEM1400 IPM ON (IPM.BDORDEMITEM1400 = CAT.BDORDEMITEM1400)"
           " LEFT OUTER JOIN OKA_BASE_TCOMPLEMENTOAJUSTESC COMP ON (COMP.BDCODCOMPAJU = CAT.BDCODCOMPAJU)"
           " LEFT OUTER JOIN OKA_BASE_TTABCODAJU SAJU ON (SAJU.BDCODAJU = CAT.BDSUBCODAJUC197)";
    else if (EhAjuste())
      w << " LEFT OUTER JOIN OKA_BASE_TCOMPLEMENTOAJUSTESC COMP ON (COMP.BDCODCOMPAJU = CAT.BDCODCOMPAJU)"
           " LEFT OUTER JOIN OKA_BASE_TTABCODAJU SAJU ON (SAJU.BDCODAJU = CAT.BDSUBCODAJUC197)"
           " LEFT OUTER JOIN TUF UFMOV ON (UFMOV.BDCODUF = CAT.BDCODUFMOV)"
           " LEFT OUTER JOIN TUF UFEMP ON (UFEMP.BDCODUF = CAT.BDCODUFEMP)"
           " LEFT OUTER JOIN OKA_BASE_TTABMODELOLAN MODELO ON (MODELO.BDMODELO = CAT.BDMODELO)"
           " LEFT OUTER JOIN OKA_BASE_TTABMOTDESONERACAO MOTDES ON (MOTDES.BDCODMOTDES = CAT.BDCODMOTDES)";
  }
  CommandText(w.Texto(), eaOpen);
}

// ---- observations per CFOP ------------------------------------------------------------------------

bool TOKA_BASE_TPLANOACOESCATPadrao::GetCriaObservacaoesCFOPs() {
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  bool wGera = false;
  if (a->Active()) {
    for (a->First(); !a->Eof() && !wGera; a->Next())
      if (TField* f = a->Coluna("BDGERAROBSERVACAO"); f && FlagPlanoCAT(f->AsString())) wGera = true;
    a->First();
  }
  if (!wGera) return true;

  std::vector<std::string> wScript;
  for (size_t i = 0; i < 2 && i < FListaSqlTroca.size(); ++i) wScript.push_back(FListaSqlTroca[i]);
  wScript.push_back("DELETE FROM TMP_OKA_BASE_TOBSERVACAO_TEMP WHERE bdSESSAO = -66; ");
  wScript.push_back("select SETORDEMSEQUENCIAL_STR(0) from rdb$database;");
  // One staged row per CFOP (the first four characters of the items' nature prefix) of the run's
  // entries without an observation of its own yet.
  TTextoSQL s(
      "INSERT INTO TMP_OKA_BASE_TOBSERVACAO_TEMP (bdSESSAO, bdCODOBS, bdEDITCHAVE, bdCODEXP, bdNOMEOBS, bdTIPOOBS, "
      "bdCODTIPO) SELECT -66, GETORDEMSEQUENCIAL_STR('C195.'||-66, 0), NULL, 'CT'||X.BDCFOP, "
      "'Observação para CFOP '||X.BDCFOP, 0, ");
  s << FTipoLancamento << " FROM (SELECT DISTINCT SUBSTRING(i.bdPREFIXONAT FROM 1 FOR 4) AS BDCFOP FROM ";
  if (FTipoTrocaLancTroca == tltEntradas)
    s << "OKA_EMP_TMOVENTITENS";
  else
    s << "OKA_EMP_TMOVSAIITENS";
  s << " i LEFT OUTER JOIN TMP_OKA_EMP_TPLANOTROCATEMP t ON (t.BDCODEMP = i.BDCODEMP AND t.BDCHAVE = i.BDCHAVE)"
       " WHERE t.BDCODEMP IS NOT NULL AND TRIM(COALESCE(i.bdPREFIXONAT, '')) <> ''"
       " AND NOT EXISTS(SELECT 1 FROM OKA_BASE_TOBSERVACAO o"
       " WHERE o.bdCODEXP LIKE 'CT'||SUBSTRING(i.bdPREFIXONAT FROM 1 FOR 4))) X";
  wScript.push_back(s.Texto());
  const std::string wTitulo = "Erro no cadastro de observações!\rErro: ";
  std::string wErro = FDAOSqlLancamentos->Executa_Script(wScript);
  if (!wErro.empty()) {
    MessageDlgKVT(wTitulo + wErro, mtWarning, {mbOK}, 0);
    return false;
  }
  int n = 0;
  {
    TSQLMGR* m = getSQLMgr_do_Pool();
    struct TDevolve {
      TSQLMGR*& M;
      ~TDevolve() { devolveSQLMgr_Pool(M); }
    } wDevolve{m};
    m->CommandText("SELECT COUNT(bdCODOBS) AS bdQTDE FROM TMP_OKA_BASE_TOBSERVACAO_TEMP WHERE bdSESSAO = -66; ",
                   eaOpen);
    n = m->FieldByName("BDQTDE").AsInteger();
  }
  if (n <= 0) return true;
  try {
    // The registry reserves n codes, the first of them answered: staged row k (1 .. n) takes
    // first + k - 1.
    std::unique_ptr<TObservacaoMGR> o(TObservacaoMGR::CreateMgr(nullptr, false, false, false));
    const int wPrimeiro = o->GetCodigoObservacao_Integracao(n);
    if (wPrimeiro <= 0) throw Exception("o servidor não reservou códigos de observação.");
    TTextoSQL u("UPDATE TMP_OKA_BASE_TOBSERVACAO_TEMP o SET o.bdEDITCHAVE = ");
    u << wPrimeiro - 1 << " + o.bdCODOBS WHERE o.bdSESSAO = -66; ";
    wErro = FDAOSqlLancamentos->Executa_Script(std::vector<std::string>{u.Texto()});
  } catch (const Exception& e) {
    wErro = e.Message();
  }
  if (!wErro.empty()) {
    MessageDlgKVT(wTitulo + wErro, mtWarning, {mbOK}, 0);
    return false;
  }
  // The observations are registered by the run's own script, in its transaction: a run that fails
  // leaves the registry as it was.
  const std::string wInsert =
      "INSERT INTO OKA_BASE_TOBSERVACAO (bdCODOBS,bdCODEXP,bdNOMEOBS,bdTIPOOBS,bdCODTIPO) "
      "SELECT o.bdEDITCHAVE,o.bdCODEXP,o.bdNOMEOBS,o.bdTIPOOBS,o.bdCODTIPO "
      "FROM TMP_OKA_BASE_TOBSERVACAO_TEMP o "
      "WHERE o.bdSESSAO = -66; ";
  const size_t wPos = std::min<size_t>(5, FListaSqlTroca.size());
  FListaSqlTroca.insert(FListaSqlTroca.begin() + static_cast<std::ptrdiff_t>(wPos), wInsert);
  return true;
}

}  // namespace escrita
