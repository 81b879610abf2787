#include "export/estaduais/uOKA_EMP_TDIMEGERDEBESPDBMGR.h"

#include <memory>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE116DBMGR.h"
#include "export/estaduais/uOKA_EMP_TDIMEGERQ12DBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TDIMEGERDEBESPDBMGR_ {

int Inteiro(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }

// The joins of a row (alias prAlias) with its revenue code and due-date class.
void JuntaCodRecClasse(TTextoSQL& w, bool prDebito) {
  if (prDebito)
    w << "LEFT OUTER JOIN TCODREC CODREC on (CODREC.BDCODREC = TDIMEGERDEBESP.BDCODREC) LEFT OUTER JOIN "
         "TCLASSE_VENCIMENTO TCLAVENC on (TCLAVENC.bdCODREC = CODREC.BDCODREC and TCLAVENC.bdCLAVENC = "
         "TDIMEGERDEBESP.BDCLAVENC) ";
  else
    w << "LEFT OUTER JOIN TCODREC CODREC on (CODREC.BDCODREC = TDIMEGERPAGTOIMP.BDCODREC) LEFT OUTER JOIN "
         "TCLASSE_VENCIMENTO TCLAVENC on (TCLAVENC.bdCODREC = CODREC.BDCODREC and TCLAVENC.bdCLAVENC = "
         "TDIMEGERPAGTOIMP.BDCLAVENC) ";
}

}  // namespace uOKA_EMP_TDIMEGERDEBESPDBMGR_

using namespace uOKA_EMP_TDIMEGERDEBESPDBMGR_;

std::string TOKA_EMP_TDIMEGERDEBESPMGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "       SELECT TDIMEGERDEBESP.BDCODEMP, TDIMEGERDEBESP.BDORDEM, TDIMEGERDEBESP.BDREFERENCIA, "
      "TDIMEGERDEBESP.BDITEMDEBESP,        TTABITEMDEBESP.BDCODEXPORTAR, TTABITEMDEBESP.BDDESCRICAO, "
      "CODREC.BDCODRECOF, CODREC.BDDESCREC,        TDIMEGERDEBESP.BDCLAVENC, TCLAVENC.BDTIPODATA, "
      "TDIMEGERDEBESP.BDNUMACORDO, TDIMEGERDEBESP.BDDATAVENCTO, TDIMEGERDEBESP.BDVALOR FROM (       SELECT * FROM "
      "OKA_EMP_TDIMEGERDEBESP ");
  w << prWhere
    << "     ) TDIMEGERDEBESP LEFT OUTER JOIN OKA_BASE_TTABITEMDEBESP TTABITEMDEBESP on (TTABITEMDEBESP.BDITEMDEBESP = "
       "TDIMEGERDEBESP.BDITEMDEBESP) ";
  JuntaCodRecClasse(w, true);
  w << "ORDER BY TDIMEGERDEBESP.BDCODEMP, TDIMEGERDEBESP.BDORDEM";
  return w.Texto();
}

int TOKA_EMP_TDIMEGERDEBESPMGR::GetChave_Servidor(TConexaoBanco& prConexao, int prEmpresa, int prOrdem, int prQtd) {
  TYKMetodosClient wCliente(&prConexao);
  return wCliente.GetChaveDebEspDIMEQ10(prEmpresa, prOrdem, prQtd);
}

std::string TOKA_EMP_TDIMEGERPAGTOIMPMGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select TDIMEGERPAGTOIMP.BDCODEMP, TDIMEGERPAGTOIMP.BDORDEM, TDIMEGERPAGTOIMP.BDREFERENCIA, "
      "TDIMEGERPAGTOIMP.BDORIGPAGTOIMP, TTABORIGPAGTOIMP.BDCODEXPORTAR, TTABORIGPAGTOIMP.BDDESCRICAO, "
      "CODREC.BDCODRECOF, CODREC.BDDESCREC, TDIMEGERPAGTOIMP.BDCLAVENC, TCLAVENC.BDTIPODATA, "
      "TDIMEGERPAGTOIMP.BDNUMACORDO, TDIMEGERPAGTOIMP.BDDATAVENCTO, TDIMEGERPAGTOIMP.BDVALOR from "
      "OKA_EMP_TDIMEGERPAGTOIMP TDIMEGERPAGTOIMP left outer join OKA_BASE_TTABORIGPAGTOIMP TTABORIGPAGTOIMP on "
      "(TTABORIGPAGTOIMP.BDORIGPAGTOIMP = TDIMEGERPAGTOIMP.BDORIGPAGTOIMP) ");
  JuntaCodRecClasse(w, false);
  w << prWhere << " order by TDIMEGERPAGTOIMP.BDCODEMP, TDIMEGERPAGTOIMP.BDORDEM";
  return w.Texto();
}

void TTOL_OKA_EMP_TDIMEGERDEBESP_E116MGR::ExecutaDeleteLancamentosAjusteE116(TConexaoBanco& prConexao,
                                                                            const TDebitoEspecialDime& prDebito) {
  TTextoSQL w("delete from TOL_OKA_EMP_TDIMEGERDEBESP_E116 where BDCODEMP = ");
  w << prDebito.Empresa << "   and BDORDEM = " << prDebito.Ordem;
  prConexao.ExecSQL(w.Texto());
}

int TTOL_OKA_EMP_TDIMEGERDEBESP_E116MGR::ExecutaInsertsLancamentosAjusteE116(TConexaoBanco& prConexao,
                                                                            const TDebitoEspecialDime& prDebito,
                                                                            int prConfIcmsSped) {
  const int wClasse = prDebito.ClasseVenc.IsNull() ? 0 : static_cast<int>(prDebito.ClasseVenc.AsInt64Def());
  if (!TTOL_OKA_EMP_PADRAO_E116MGR::PodeLancarAjuste(prConexao, prDebito.Valor, prDebito.CodRec, wClasse,
                                                     prConfIcmsSped))
    return 0;
  std::unique_ptr<TOKA_EMP_TAJUICMSE116MGR> m(TOKA_EMP_TAJUICMSE116MGR::CreateMGR(nullptr, true, true));
  m->SetConexao(&prConexao);
  // One order per obligation: an order asked for none could be one already used.
  const int wOrdem = m->GetOrdemAjusteICMSE116_Integracao(prDebito.Empresa, 0, 1);
  TTextoSQL i("UPDATE OR INSERT INTO OKA_EMP_TAJUICMSE116 (BDCODEMP, BDORDEME116250, BDCODREC, BDCODICMSREC, "
              "BDREFERENCIA, BDDATAVCTO, BDVLRICMSREC, BDNRPROC, BDORIGEMPROC, BDDESCPROC, BDDESCCOMP, BDCODRECVENC, "
              "BDCLAVENC, BDCODTIPO) VALUES (");
  i << prDebito.Empresa << ", " << wOrdem << ", " << prDebito.CodRec << ", 1, " << prDebito.Referencia << ", ";
  i.Data(prDebito.Vencimento);
  i << ", " << prDebito.Valor << ", NULL, -1, NULL, NULL, ";
  if (prDebito.CodRecClasseVenc.IsNull()) i << "NULL"; else i << prDebito.CodRecClasseVenc.AsInt64Def();
  i << ", ";
  if (prDebito.ClasseVenc.IsNull()) i << "NULL"; else i << wClasse;
  i << ", 138) MATCHING (BDCODEMP, BDORDEME116250)";
  prConexao.ExecSQL(i.Texto());
  TTextoSQL v("INSERT INTO TOL_OKA_EMP_TDIMEGERDEBESP_E116 (BDCODEMP, BDORDEME116250, BDORDEM) VALUES (");
  v << prDebito.Empresa << ", " << wOrdem << ", " << prDebito.Ordem << ")";
  prConexao.ExecSQL(v.Texto());
  return wOrdem;
}

std::string TOKA_EMP_TDIMEGERREGESPMGR::GetConsulta(const TTextoSQL& prWhere) {
  TTextoSQL w(
      "select TDIMEGERREGESP.BDCODEMP,  TDIMEGERREGESP.BDORDEMREGESP, TDIMEGERREGESP.BDREFREGESP, "
      "TDIMEGERREGESP.BDIDENTIFICACAOREGESP, TDIMEGERREGESP.BDORIGEMREGESP, TTABORIGREGESP.BDCODIGOEXP, "
      "TTABORIGREGESP.BDDESCRICAO, TDIMEGERREGESP.BDVALORREGESP, TDIMEGERREGESP.BDDESCRICAOCOMPLEMENTAR from "
      "OKA_EMP_TDIMEGERREGESP TDIMEGERREGESP inner join OKA_BASE_TTABORIGREGESP TTABORIGREGESP on "
      "(TTABORIGREGESP.bdORIGEMREGESP = TDIMEGERREGESP.bdORIGEMREGESP) ");
  w << prWhere << " order by TDIMEGERREGESP.BDCODEMP, TDIMEGERREGESP.BDORDEMREGESP";
  return w.Texto();
}

TOKA_EMP_TDIMEGERREGESPMGR* TOKA_EMP_TDIMEGERREGESPMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TDIMEGERREGESPMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDIMEGERREGESP", prCad, false, false, "", "TBOKA_EMP_TDIMEGERREGESP"));
  w->Criar_Contabilizacao(100);
  return w;
}

std::string TOKA_EMP_TDIMEGERREGESPMGR::GetSQLDeletaTolOnline(int prEmpresa, int prChave) {
  TTextoSQL w(" DELETE FROM TOL_OKA_EMP_TDIMEGERREGESP WHERE BDCODEMP = ");
  w << prEmpresa << " AND BDCHAVELAN = " << prChave;
  return w.Texto();
}

void TOKA_EMP_TDIMEGERREGESPMGR::DeleteOnline(int prEmpresa, int prChave) {
  Conexao().ExecSQL(GetSQLDeletaTolOnline(prEmpresa, prChave));
}

bool TOKA_EMP_TDIMEGERREGESPMGR::OnLine() {
  if (!TOKA_EMP_TDIMEGERREGESP::OnLine()) return false;
  if (FChaveConta <= 0 || !FValidarOnline) return true;
  TContabilizacaoMGR* wContab = GetContabilizacao();
  if (!wContab) return true;
  const int wEmp = GetCODEMP();
  wContab->AddInsert_Adicional(GetSQLDeletaTolOnline(wEmp, FChaveExclusao));
  int wOrdem = GetORDEMREGESP();
  if (wOrdem <= 0) {
    // The row is written: the database gave it its order in this transaction.
    wOrdem = Inteiro(Conexao().ValorSQL(
        "select cast(RDB$GET_CONTEXT('USER_TRANSACTION', 'DIME_ORDEMREGESP') as integer) from RDB$DATABASE"));
    if (wOrdem <= 0) throw Exception("Regime especial da DIME sem ordem: gravação cancelada.");
  }
  FOrdemGravada = wOrdem;
  // The earlier posting of this row goes too when the screen named none.
  if (FChaveExclusao != wOrdem) wContab->AddInsert_Adicional(GetSQLDeletaTolOnline(wEmp, wOrdem));
  const int wPlano = FPlano > 0 ? FPlano : GetCODPLANOONLINE();
  const int wRef = GetREFREGESP();
  const TDateTime wData = FData.Value != 0 ? FData : (wRef > 0 ? RefToLastDay(wRef) : TDateTime());
  Posta(wEmp, wOrdem, wPlano, FChaveConta, FCodigoExp, FValor, wData);
  FValidarOnline = false;
  return true;
}

bool TOKA_EMP_TDIMEGERREGESPMGR::Posta(int prEmpresa, int prOrdem, int prPlano, int prChave, int prCodigoExp,
                                       Currency prValor, TDateTime prData) {
  FTipoLancamento = GetCompHist(prCodigoExp);
  if (prValor == Currency() || prData.Value == 0) return false;
  const std::string wTitulo = TituloConfiguracao(prCodigoExp);
  const int wRef = DateToRef(prData);
  TTextoSQL c("select first 1 CT.BDCONTADEBPROV, CT.BDCONTACREDPROV, CT.BDHISTORICOPROV, CT.BDCOMPHISTPROV, "
              "CT.BDCLASSIFBUSCA from TCONF_CONTAS_ONLINE CT where CT.BDCODPLANOONLINE = ");
  c << prPlano << " and  CT.BDCHAVE = " << prChave << " and coalesce(CT.BDCLASSIFICACAO, ";
  c.Literal(wTitulo) << ") = ";
  c.Literal(wTitulo) << " and (CT.BDREFINI is null or CT.BDREFINI <= " << wRef
                     << ") and (CT.BDREFFIM is null or CT.BDREFFIM >= " << wRef << ")";
  const auto wConf = Conexao().ConsultaSQL(c.Texto());
  if (wConf.empty()) return false;
  const int wDeb = Inteiro(wConf[0][0]), wCred = Inteiro(wConf[0][1]), wHist = Inteiro(wConf[0][2]);
  if (wDeb <= 0 && wCred <= 0) return false;
  const auto [wPlanoContas, wPlanoHist] = TContabilizacaoMGR::LePlanosEmpresa(Conexao(), prEmpresa, wRef);
  const std::string wMesAno = FormatDateTime("mm/yyyy", prData);
  TLancamentoOnline L;
  L.Empresa = prEmpresa;
  L.CodPlaPadrao = wPlanoContas;
  L.CodHist = wPlanoHist;
  if (wPlanoHist > 0 && wHist > 0) L.Historico = wHist;
  L.Debito = wDeb;
  L.Credito = wCred;
  L.Data = prData;
  L.Valor = prValor;
  L.Complemento = StringReplace(wConf[0][3].AsStringDef(), "*REF", wMesAno, {rfReplaceAll});
  L.Documento = "REGESP " + std::to_string(prOrdem);
  L.Transacao = "DIMEREGESP " + std::to_string(prEmpresa) + " " + std::to_string(prOrdem);
  L.Usuario = WP_CODIGOUSUARIO();
  L.ClassifBusca = wConf[0][4].AsStringDef();
  L.PlanoOnline = prPlano;
  L.ChaveConfig = prChave;
  TTextoSQL v("INSERT INTO TOL_OKA_EMP_TDIMEGERREGESP (BDCHAVE, BDCODEMP, BDCHAVELAN, BDCODEMPNAB) VALUES (");
  TTextoSQL r(",");
  r << prEmpresa << ", " << prOrdem << ", " << prEmpresa << ")";
  GetContabilizacao()->AddLancamento(L, v.Texto() + "<GetChave>" + r.Texto());
  return true;
}

std::vector<std::string> TOKA_EMP_TDIMEGERREGESPMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni,
                                                                                   TDateTime prDataFim,
                                                                                   int /*prPlanoNovo*/,
                                                                                   int prEmpresa) {
  TTextoSQL w(" DELETE FROM TOL_OKA_EMP_TDIMEGERREGESP  WHERE BDCODEMP = ");
  w << prEmpresa << "   AND BDCHAVELAN IN( SELECT LAN.BDORDEMREGESP FROM OKA_EMP_TDIMEGERREGESP LAN  WHERE BDCODEMP = "
    << prEmpresa << "   AND BDREFREGESP BETWEEN " << DateToRef(prDataIni) << " AND "
    << DateToRef(prDataFim.Value != 0 ? prDataFim : prDataIni) << " ) ";
  return {w.Texto()};
}

bool TOKA_EMP_TDIMEGERREGESPMGR::ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano,
                                               int prEmpresa, TInconsistencias_KVT* prLista) {
  TOKA_EMP_TDIMEGERREGESP::ReContabiliza(prDataIni, prDataFim, prNovoPlano, prEmpresa, prLista);
  const int wRefIni = DateToRef(prDataIni);
  const int wRefFim = DateToRef(prDataFim.Value != 0 ? prDataFim : prDataIni);
  for (const auto& l : Conexao().ConsultaSQL(SQLRecontabiliza(prEmpresa, wRefIni, wRefFim))) {
    const int wOrdem = Inteiro(l[0]), wRef = Inteiro(l[1]);
    const Currency wValor = l[2].IsNull() ? Currency() : ArredondaKVT(l[2].AsCurrency(), 4);
    if (wRef <= 0) continue;
    Posta(prEmpresa, wOrdem, prNovoPlano, Inteiro(l[3]), Inteiro(l[4]), wValor, RefToLastDay(wRef));
  }
  FValidarOnline = false;
  return true;
}

std::string TOKA_EMP_TDIMEGERREGESPMGR::TituloConfiguracao(int prCodigoExp) {
  switch (prCodigoExp) {
    case 1: return "03.001.000000007.000000678";
    case 3: return "03.001.000000007.000000679";
    case 13: return "03.001.000000007.000000680";
    case 14: return "03.001.000000007.000000681";
    case 16: return "03.001.000000007.000000682";
    case 17: return "03.001.000000007.000000683";
    case 18: return "03.001.000000007.000000684";
    case 19: return "03.001.000000007.000000685";
    default: return "";
  }
}

int TOKA_EMP_TDIMEGERREGESPMGR::GetCompHist(int prCodigoExp) {
  switch (prCodigoExp) {
    case 1: return 145;
    case 3: return 146;
    case 13: return 147;
    case 14: return 148;
    case 16: return 149;
    case 17: return 150;
    case 18: return 151;
    case 19: return 152;
    default: return 42;
  }
}

std::string TOKA_EMP_TDIMEGERREGESPMGR::SQLRecontabiliza(int prEmpresa, int prRefIni, int prRefFim) {
  TTextoSQL w("Select LAN.BDORDEMREGESP, LAN.BDREFREGESP, LAN.BDVALORREGESP, LAN.BDCHAVEPLANOONLINE, "
              "TTABORIGREGESP.BDCODIGOEXP from OKA_EMP_TDIMEGERREGESP LAN inner join "
              "OKA_BASE_TTABORIGREGESP TTABORIGREGESP on (TTABORIGREGESP.bdORIGEMREGESP = LAN.bdORIGEMREGESP)  where "
              "BDCODEMP = ");
  w << prEmpresa << " and BDREFREGESP between " << prRefIni << " and " << prRefFim
    << " and LAN.BDCHAVEPLANOONLINE > 1 order by LAN.BDORDEMREGESP";
  return w.Texto();
}

}  // namespace escrita
