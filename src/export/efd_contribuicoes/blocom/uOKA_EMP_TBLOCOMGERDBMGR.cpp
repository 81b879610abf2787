// The block M assessment run and its header.

#include "export/efd_contribuicoes/blocom/uOKA_EMP_TBLOCOMGERDBMGR.h"

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/uBloco.h"
#include "export/efd_contribuicoes/uBlocoF.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uExportacaoSpedContribuicoesDBMGR.h"
#include "export/efd_contribuicoes/uRegistrosBlocosFIMP1.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/TextoSQL.h"

#include <map>

#include "platform/rtl/StrUtils.h"

namespace escrita::contribuicoes {

namespace uOKA_EMP_TBLOCOMGERDBMGR_ {
std::string BoolBD(bool p) { return p ? "'TRUE'" : "'FALSE'"; }
}  // namespace uOKA_EMP_TBLOCOMGERDBMGR_

TOKA_EMP_TBLOCOMGERMGR* TOKA_EMP_TBLOCOMGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TBLOCOMGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TBLOCOMGER", prCad, false, false, "", "tbOKA_EMP_TBLOCOMGER"));
}

void TOKA_EMP_TBLOCOMGERMGR::SetNomeCampoTabela() {
  SetTabelaApuracao("OKA_EMP_TBLOCOMGER");
  SetCampoConfCadEmp("BDCODCONFBLOCOM");
}

bool TOKA_EMP_TBLOCOMGERMGR::PossuiApuracao(int prEmpresa) {
  TTextoSQL w("select first 1 1 from OKA_EMP_TBLOCOMGER where BDCODMATRIZ = ");
  w << prEmpresa << " and BDRETIFICADORA = 0 and BDREFERENCIA between " << FRefIni << " and "
    << (FRefFim > 0 ? FRefFim : FRefIni);
  return !Conexao().ConsultaSQL(w.Texto()).empty();
}

void TOKA_EMP_TBLOCOMGERMGR::GetDataContabilizacao(int prEmpresa) {
  for (;;) {
    TDateTime wSugestao = EncodeDate(FRefIni / 100, FRefIni % 100, 1);
    FBloqueioLancamento->SetDataContabilizacao(wSugestao);
    TDataContabilizacaoTela wData;
    wData.Data = wSugestao;
    TPackagesUtil::CarregaFormParamsObj("TfrDataContabilizacao", this,
                                        {TObjetoTela(FBloqueioLancamento), TObjetoTela(&wData)});
    const TDateTime wEscolhida = FBloqueioLancamento->GetDataContabilizacao();
    if (wEscolhida.IsEmpty() || wEscolhida.Value == 0) {
      FDataContabilizacao = TDateTime();
      return;
    }
    const TDateTime wDia = EncodeDate(YearOf(wEscolhida), MonthOf(wEscolhida), DayOf(wEscolhida));
    if (FBloqueioLancamento->Execute(prEmpresa, GetProcessoBloqueioLanc(), wDia, EndOfTheMonth(wDia))) {
      MessageDlgKVT("A data de contabilização não pode ser em período bloqueado.", mtWarning, {mbOK}, 0, {"Ok"});
      continue;
    }
    FDataContabilizacao = wDia;
    return;
  }
}

bool TOKA_EMP_TBLOCOMGERMGR::GetValidaEmpresa(int prEmpresa) {
  // Each company starts from what the host chose: a closed period of an earlier company does not
  // make the next one rectifying, nor give it that company's accounting date.
  FCriarGuiaComplementar = FGuiaComplementarHost;
  FDataContabilizacao = FDataContabilizacaoHost;
  if (!TOKA_EMP_TBLOCOMGER::GetValidaEmpresa(prEmpresa)) return false;
  if (!FBloqueioLancamento) FBloqueioLancamento = new TBloqueioLancamento_KVT(this);
  FBloqueioLancamento->SetMessagePadrao("Empresa.: " + std::to_string(prEmpresa) + ".");
  const int wRefFim = FRefFim > 0 ? FRefFim : FRefIni;
  const TDateTime wIni = EncodeDate(FRefIni / 100, FRefIni % 100, 1);
  const TDateTime wFim = IncMonth(EncodeDate(wRefFim / 100, wRefFim % 100, 1), 1) - 1;
  if (FBloqueioLancamento->Execute(prEmpresa, GetProcessoBloqueioLanc(), wIni, wFim)) {
    // Nobody to answer: "Não".
    const bool wSim =
        PossuiApuracao(prEmpresa) && !RespondedorDesassistidoAtivo() &&
        MessageDlgKVT("Apuração em período encerrado/bloqueado, ao confirmar essa ação será gerado uma nova apuração do "
                      "Bloco M e está será contabilizada a diferença no período atual.\rDeseja continuar ?",
                      mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0, {"Sim", "Não"}) == mrYes;
    if (!wSim) {
      FCriarGuiaComplementar = false;
      FClicouImpostoComPeriodoEncerrado = "N";
      if (FInconsistencia) FInconsistencia->Add_Atencao(FBloqueioLancamento->GetMensagem());
      return false;
    }
    FCriarGuiaComplementar = true;
    FClicouImpostoComPeriodoEncerrado = "S";
    GetDataContabilizacao(prEmpresa);
    if (FDataContabilizacao.IsEmpty()) {
      if (FInconsistencia)
        FInconsistencia->Add_Atencao("Empresa " + std::to_string(prEmpresa) +
                                     ": apuração retificadora não feita, sem data de contabilização.");
      return false;
    }
  }
  TTextoSQL w("select first 1 BDCODIGO from OKA_INT_TSPED_PIS_COFINS where BDCODEMP = ");
  w << prEmpresa << " and BDREFERENCIA <= " << FRefIni << " order by BDREFERENCIA desc, BDCODIGO desc";
  if (!Conexao().ConsultaSQL(w.Texto()).empty()) return true;
  if (FInconsistencia)
    FInconsistencia->Add_Atencao("Empresa " + std::to_string(prEmpresa) +
                                 ": Configuração de integração com o Sped Contribuições não informada!");
  return false;
}

void TOKA_EMP_TBLOCOMGERMGR::ExcluiApuracaoAnterior() {
  // Nothing on its own: the assessment removes the earlier one in its own transaction, so that a
  // failing assessment leaves the earlier one and its postings as they were.
}

std::string TOKA_EMP_TBLOCOMGERMGR::GetSQLApuracao(int prEmp, int prRef, bool prFilialSeparado) const {
  using namespace uOKA_EMP_TBLOCOMGERDBMGR_;
  // Only program-built values: numbers and the two boolean texts.
  return "EXECUTE PROCEDURE SP_APURACAO_BLOCOM(" + std::to_string(prEmp) + ", " + std::to_string(prRef) + ", " +
         BoolBD(FVerificarInconsistencias) + ", " + BoolBD(FAjusteSCP) + ", " + (FCriarGuiaComplementar ? "1" : "0") +
         ", " + BoolBD(prFilialSeparado) + ");";
}

void TOKA_EMP_TBLOCOMGERMGR::PreparaRetencoes(int prMatriz, int prRef) {
  {
    TTextoSQL d("delete from TMP_OKA_EMP_TBLOCOM_F600_TEMP where BDCODMATRIZ = ");
    d << prMatriz << " and BDREFERENCIA = " << prRef;
    Conexao().ExecSQL(d.Texto());
  }
  // The export's own gathering of the month, over the head office and its branches, so that the
  // file and the assessment see the same withholdings.
  const std::vector<int> wEmpresas = TValidaTipoCodigoFilter::GetCodigosMatrizFilial(prMatriz);
  const TDateTime wIni = EncodeDate(prRef / 100, prRef % 100, 1);
  const TDateTime wFim = IncMonth(wIni, 1) - 1;
  TComponent wDono(nullptr);
  TBloco wBloco(&wDono, wEmpresas, wIni, wFim, nullptr);
  TDaoAgregado* a = wBloco.DaoAgregado();
  a->FWhereEmp = TFiltroEmpresas::Empresas(wEmpresas);
  a->SetDAOEmpresas();
  a->SetDAOIntEmpresa(wEmpresas);
  if (a->FDAOEmpresa) a->FDAOEmpresa->SearchKey("BDCODEMP", {Variant(prMatriz)});
  if (a->FDAOIntEmp) a->FDAOIntEmp->SearchKey("BDCODEMP", {Variant(prMatriz)});
  a->SetDadosRetencao(*wBloco.BlocoF());

  // The establishment of each F010 by its CNPJ.
  std::map<std::string, int> wEstab;
  {
    TTextoSQL q("select BDCODEMP, BDCNPJEMP from TEMPRESAS where BDCODEMP = ");
    q << prMatriz << " or BDCODMATRIZ = " << prMatriz << " order by BDCODEMP desc";
    for (const auto& l : Conexao().ConsultaSQL(q.Texto()))
      wEstab[SoNumeros(l[1].AsStringDef())] = static_cast<int>(l[0].AsInt64Def());
  }
  int wChave = 0;
  auto& wLista = wBloco.BlocoF()->ListaF010();
  for (int i = 0; i < wLista.Count(); ++i) {
    auto* e = wLista.Objeto<TBlocoF_RegF010>(i);
    const auto f = wEstab.find(e->CNPJ);
    const int wEmp = f == wEstab.end() ? prMatriz : f->second;
    for (int j = 0; j < e->Reg_F600.Count(); ++j) {
      const auto& r = *e->Reg_F600.Objeto<TBlocoF_RegF600>(j);
      TTextoSQL w("insert into TMP_OKA_EMP_TBLOCOM_F600_TEMP (BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDCHAVE,"
                  " BDNATRETEXP, BDDT_RET, BDVL_BC_RET, BDVL_RET, BDCODRECEXP, BDIND_NAT_REC, BDCNPJPART,"
                  " BDVL_RET_PIS, BDVL_RET_COFINS, BDIND_DEC) values (");
      w << wEmp << ", " << prMatriz << ", " << prRef << ", " << ++wChave << ", ";
      w.Literal(r.IND_NAT_RET) << ", ";
      w.Data(r.DT_RET) << ", " << r.VL_BC_RET << ", " << r.VL_RET << ", ";
      w.Literal(r.COD_REC) << ", " << r.IND_NAT_REC << ", ";
      w.Literal(r.CNPJ) << ", " << r.VL_RET_PIS << ", " << r.VL_RET_COFINS << ", " << r.IND_DEC << ")";
      Conexao().ExecSQL(w.Texto());
    }
  }
}

void TOKA_EMP_TBLOCOMGERMGR::CalculaValoresIniciais() {
  // The assessment and its postings stand or fall together.
  TEscopoTransacao wTransacao(Conexao());
  PreparaRetencoes(FEmpAtu, FRefAtu);
  Conexao().ExecSQL(GetSQLApuracao(FEmpAtu, FRefAtu, false));
  ContabilizaApuracao();
  wTransacao.Commit();
}

std::string TOKA_EMP_TBLOCOMGERMGR::GetSQLContabilizar(int prLivros, int prRef, int prChave, int prTransacao,
                                                       int prMatriz) const {
  TTextoSQL w("EXECUTE PROCEDURE SP_APURACAO_BLOCOM_CONTABILIZAR(");
  w << prLivros << ", " << prRef << ", " << prChave << ", " << WP_CODIGOUSUARIO() << ", " << prTransacao << ", "
    << (FCriarGuiaComplementar ? 1 : 0) << ",";
  if (FDataContabilizacao.IsEmpty())
    w << "NULL";
  else
    w.Data(FDataContabilizacao);
  if (prMatriz > 0) w << "," << prMatriz;
  w << ")";
  return w.Texto();
}

void TOKA_EMP_TBLOCOMGERMGR::ContabilizaEmpresa(int prLivros, int prRef, int prMatriz) {
  TTextoSQL c("SELECT COUNT(1) BDQTDCHAVE FROM TMP_QNAB_EMP_TLAN_BLOCOM_TEMP WHERE bdCODMATRIZ = ");
  c << prLivros << " and bdREFERENCIA = " << prRef;
  const int wQtd = static_cast<int>(Conexao().ValorSQL(c.Texto()).AsInt64Def());
  if (wQtd <= 0) return;
  // The postings of one assessment are one transaction (each balances on its own).
  TContabilidadeMetodosClient wContab(&Conexao());
  const int wTransacao = wContab.GetTransacaoContabil(prLivros, 1);
  const int wPrimeira = wContab.GetChaveLancamentoContabil(prLivros, wQtd, "TOKA_EMP_TBLOCOMGERMGR") - wQtd + 1;
  TControleChavesTLAN::AddChaves(nullptr, prLivros, wPrimeira, wQtd);
  Conexao().ExecSQL(GetSQLContabilizar(prLivros, prRef, wPrimeira, wTransacao, prMatriz));
}

void TOKA_EMP_TBLOCOMGERMGR::ContabilizaApuracao() {
  TTextoSQL w("EXECUTE PROCEDURE SP_APURACAO_BLOCOM_ONLINE(");
  w << FEmpAtu << ", " << FRefAtu << ", " << FEmpAtu << ", " << (FCriarGuiaComplementar ? 1 : 0) << ", 'FALSE')";
  Conexao().ExecSQL(w.Texto());
  ContabilizaEmpresa(FEmpAtu, FRefAtu);
}

int TOKA_EMP_TBLOCOMGERMGR::ReContabiliza(int prEmpresa, int prRefIni, int prRefFim) {
  TTextoSQL q("select BDREFERENCIA, BDRETIFICADORA from OKA_EMP_TBLOCOMGER where BDCODMATRIZ = ");
  q << prEmpresa << " and BDREFERENCIA >= " << prRefIni;
  if (prRefFim > 0) q << " and BDREFERENCIA <= " << prRefFim;
  q << " group by BDREFERENCIA, BDRETIFICADORA order by BDREFERENCIA, BDRETIFICADORA";
  const bool wRetificadora = FCriarGuiaComplementar;
  int wFalhas = 0;
  for (const auto& l : Conexao().ConsultaSQL(q.Texto())) {
    const int wRef = static_cast<int>(l[0].AsInt64Def());
    FCriarGuiaComplementar = l[1].AsInt64Def() == 1;
    try {
      TEscopoTransacao wTransacao(Conexao());
      TTextoSQL d("delete from TOL_OKA_EMP_TBLOCOMGER where BDCODMATRIZ = ");
      d << prEmpresa << " and BDREFERENCIA = " << wRef << " and BDRETIFICADORA = " << (FCriarGuiaComplementar ? 1 : 0);
      Conexao().ExecSQL(d.Texto());
      FEmpAtu = prEmpresa;
      FRefAtu = wRef;
      ContabilizaApuracao();
      wTransacao.Commit();
    } catch (const Exception& e) {
      ++wFalhas;
      if (FInconsistencia)
        FInconsistencia->Add_Erro("Empresa " + std::to_string(prEmpresa) + " referência " +
                                  std::to_string(wRef % 100) + "/" + std::to_string(wRef / 100) +
                                  ": recontabilização não feita: " + TextoBancoUmaLinha(e.what()));
    }
  }
  FCriarGuiaComplementar = wRetificadora;
  return wFalhas;
}

}  // namespace escrita::contribuicoes
