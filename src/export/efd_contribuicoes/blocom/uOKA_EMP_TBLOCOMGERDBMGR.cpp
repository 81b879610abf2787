// The block M assessment run and its header.

#include "export/efd_contribuicoes/blocom/uOKA_EMP_TBLOCOMGERDBMGR.h"

#include <cstdio>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/uBloco.h"
#include "export/efd_contribuicoes/uBlocoF.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uExportacaoSpedContribuicoesDBMGR.h"
#include "export/efd_contribuicoes/uRegistrosBlocosFIMP1.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/LogEvent.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/TextoSQL.h"

#include <map>

#include "platform/rtl/StrUtils.h"

namespace escrita::contribuicoes {

namespace uOKA_EMP_TBLOCOMGERDBMGR_ {
std::string BoolBD(bool p) { return p ? "'TRUE'" : "'FALSE'"; }

const std::string cSeparador = "\xC2\xA8";  // "¨"

std::vector<std::string> Separa(const std::string& prTexto) {
  std::vector<std::string> w;
  if (prTexto.empty()) return w;
  for (size_t i = 0;;) {
    const size_t j = prTexto.find(cSeparador, i);
    w.push_back(Trim(prTexto.substr(i, j == std::string::npos ? std::string::npos : j - i)));
    if (j == std::string::npos) break;
    i = j + cSeparador.size();
  }
  return w;
}

bool ErroContabil(int c) { return (c >= 13 && c <= 21) || (c >= 27 && c <= 30); }

// The template with its placeholders filled: "#ReplaceN#" takes the N-th value (the company's own
// first when prEmpresa holds it), wherever it stands in the text; one without a value stays.
std::string Preenche(std::string prTexto, const std::vector<std::string>& prValores,
                     const std::map<std::string, std::string>& prEmpresa) {
  size_t wDe = 0;
  for (int wTentativa = 1; wTentativa <= 10; ++wTentativa) {
    const size_t p = prTexto.find("#Replace", wDe);
    if (p == std::string::npos) break;
    const size_t f = prTexto.find('#', p + 1);
    if (f == std::string::npos) break;
    const std::string wMarca = prTexto.substr(p, f - p + 1);
    const std::string wNumero = wMarca.substr(8, wMarca.size() - 9);
    size_t wN = 0;
    if (!wNumero.empty() && wNumero.find_first_not_of("0123456789") == std::string::npos && wNumero.size() < 4)
      wN = std::stoul(wNumero);
    std::string wValor;
    bool wAchou = false;
    if (const auto e = prEmpresa.find(wMarca); e != prEmpresa.end()) {
      wValor = e->second;
      wAchou = true;
    } else if (wN >= 1 && wN <= prValores.size()) {
      wValor = prValores[wN - 1];
      wAchou = true;
    }
    if (!wAchou) {
      wDe = f + 1;  // stays; the next placeholder after it
      continue;
    }
    for (size_t q = prTexto.find(wMarca); q != std::string::npos; q = prTexto.find(wMarca, q + wValor.size()))
      prTexto.replace(q, wMarca.size(), wValor);
    wDe = 0;
  }
  return prTexto;
}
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
  if (FAjusteSCP) {
    // The SCPs are assessed and posted with the company, in their own books: a locked SCP keeps
    // the company's run from posting into it, as the company's own lock does. A rectifying run
    // with an accounting date posts there; otherwise into the references themselves.
    TDateTime wDe = wIni, wAte = wFim;
    if (FCriarGuiaComplementar && !FDataContabilizacao.IsEmpty()) {
      wDe = FDataContabilizacao;
      wAte = EndOfTheMonth(wDe);
    }
    bool wBloqueada = false;
    for (const auto& [wSCP, wDono] : SCPs(prEmpresa, false)) {
      if (!FBloqueioLancamento->Execute(wSCP, GetProcessoBloqueioLanc(), wDe, wAte)) continue;
      FBloqueioLancamento->SetMessagePadrao("Empresa.: " + std::to_string(wSCP) + " (SCP da empresa " +
                                            std::to_string(wDono) + ").");
      if (FInconsistencia) FInconsistencia->Add_Atencao(FBloqueioLancamento->GetMensagem());
      wBloqueada = true;
    }
    FBloqueioLancamento->SetMessagePadrao("Empresa.: " + std::to_string(prEmpresa) + ".");
    if (wBloqueada) {
      FCriarGuiaComplementar = FGuiaComplementarHost;
      FDataContabilizacao = FDataContabilizacaoHost;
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

bool TOKA_EMP_TBLOCOMGERMGR::ExisteApuracao() {
  TTextoSQL w("select count(*) from OKA_EMP_TDACONGER where BDCODEMP = ");
  w << FEmpAtu << " and BDREFERENCIA = " << FRefAtu;
  if (Conexao().ValorSQL(w.Texto()).AsInt64Def() == 0) return false;
  if (FInconsistencia) {
    char wMes[16];
    std::snprintf(wMes, sizeof wMes, "%02d/%04d", FRefAtu % 100, FRefAtu / 100);
    FInconsistencia->Add_Erro("Empresa " + std::to_string(FEmpAtu) + " referência " + wMes +
                              " - Para efetuar a apuração do bloco M deve ser excluída a apuração do PIS/Cofins "
                              "lucro real deste período!");
  }
  return true;
}

void TOKA_EMP_TBLOCOMGERMGR::GetInconsistencias(TComponent*, TInconsistencias_KVT* prInconsistencia,
                                                const std::vector<int>& prEmpresas, int prRefIni, int prRefFim,
                                                TLogEvent* prLogEvent, int prRetificadora) {
  namespace n = uOKA_EMP_TBLOCOMGERDBMGR_;
  if (prRefIni == 0 || !prInconsistencia) return;
  TTextoSQL wEmpresas;
  for (size_t i = 0; i < prEmpresas.size(); ++i) {
    if (i) wEmpresas << ", ";
    wEmpresas << prEmpresas[i];
  }
  // The company's incidence: the first placeholder of codes 6 and 7.
  std::map<int, std::string> wIncidencia;
  for (int wEmp : prEmpresas) {
    TTextoSQL q("select first 1 BDINCTRIB from OKA_INT_TSPED_PIS_COFINS where BDCODEMP = ");
    q << wEmp << " and BDREFERENCIA <= " << prRefIni << " order by BDREFERENCIA desc, BDCODIGO desc";
    const auto l = Conexao().ConsultaSQL(q.Texto());
    if (l.empty() || l[0][0].IsNull()) continue;
    switch (l[0][0].AsInt64Def() + 1) {
      case 1: wIncidencia[wEmp] = "1 - Exclusivamente no regime não-cumulativo"; break;
      case 2: wIncidencia[wEmp] = "2 - Exclusivamente no regime cumulativo"; break;
      case 3: wIncidencia[wEmp] = "3 - Regimes não-cumulativo e cumulativo"; break;
      default: break;
    }
  }
  TTextoSQL q("select first 5000 i.BDCODEMP, i.BDCODMATRIZ, i.BDREFERENCIA, i.BDCODBLOCOM, i.BDCHAVE, i.BDORDEM,"
              " i.BDORDEMPRO, i.BDCODINC, t.BDDESCRICAO, i.BDCODTP, tp.BDDESCRICAO, i.BDREPLACES"
              " from OKA_INCON_BLOCOM i"
              " left join TINCONSISTENCIAS_BLOCOM t on (t.BDCODINC = i.BDCODINC)"
              " left join TTIPOLAN_BLOCOM tp on (tp.BDCODTP = i.BDCODTP) where 1 = 1");
  if (!prEmpresas.empty()) q << " and i.BDCODMATRIZ in (" << wEmpresas << ")";
  if (prRefFim < 1)
    q << " and i.BDREFERENCIA = " << prRefIni;
  else
    q << " and i.BDREFERENCIA between " << prRefIni << " and " << prRefFim;
  if (prRetificadora == 0 || prRetificadora == 1) q << " and i.BDRETIFICADORA = " << prRetificadora;
  // The codes listed first, then the others; the accounting errors 13 to 21 grouped by their code.
  q << " order by iif(i.BDCODINC in (1, 3, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22), 0, 1), i.BDCODTP,"
       " iif(i.BDCODINC between 13 and 21, i.BDCODINC, i.BDCHAVE), i.BDORDEM, i.BDORDEMPRO";
  std::vector<std::pair<int, int>> wRetSemAlteracao;
  for (const auto& l : Conexao().ConsultaSQL(q.Texto())) {
    const int wEmp = static_cast<int>(l[0].AsInt64Def());
    const int wCod = static_cast<int>(l[7].AsInt64Def());
    std::vector<std::string> wValores = n::Separa(l[11].AsStringDef());
    const std::vector<std::string> wTodos = wValores;
    if (n::ErroContabil(wCod) && wValores.size() > 2) wValores.erase(wValores.begin(), wValores.begin() + 2);
    std::map<std::string, std::string> wDaEmpresa;
    if ((wCod == 6 || wCod == 7) && wIncidencia.count(wEmp)) wDaEmpresa["#Replace1#"] = wIncidencia[wEmp];
    const std::string wTexto = n::Preenche(l[8].AsStringDef(), wValores, wDaEmpresa);
    const std::string wEmpresa = "Empresa: " + std::to_string(wEmp) + " - ";
    if (wCod == 1 || wCod == 5 || wCod == 11 || wCod == 22) {
      prInconsistencia->Add_Erro(wTexto);
    } else if (wCod == 3 || wCod == 12) {
      if (prRefIni < 202401) prInconsistencia->Add_Informativo(wTexto);
    } else if (n::ErroContabil(wCod)) {
      int wPlano = 0;
      if (wTodos.size() >= 2) {
        try {
          wPlano = std::stoi(wTodos[0]);
        } catch (const std::exception&) {
          wPlano = 0;
        }
      }
      if (wTodos.size() < 2)
        prInconsistencia->Add_Erro(wTexto);
      else
        prInconsistencia->Add_Erro_Contabil(wTexto, wPlano, wTodos[1]);
    } else if (wCod >= 23 && wCod <= 26) {
      prInconsistencia->Add_Erro(wEmpresa + wTexto);
    } else if (wCod == 31) {
      prInconsistencia->Add_Informativo(wEmpresa + wTexto);
      if (prLogEvent) prLogEvent->Add(wEmpresa + wTexto);
      wRetSemAlteracao.emplace_back(static_cast<int>(l[1].AsInt64Def()), static_cast<int>(l[2].AsInt64Def()));
    } else {
      std::string w = wEmpresa + "Lançamento de " + l[10].AsStringDef() + " chave: " + l[4].AsStringDef();
      if (!l[5].IsNull()) w += ", ordem: " + l[5].AsStringDef();
      if (!l[6].IsNull()) {
        const int wTipo = static_cast<int>(l[9].AsInt64Def());
        w += wTipo == 1 || wTipo == 2 ? ", produto: " : wTipo == 3 ? ", serviço/produto: " : wTipo == 8 ? ", ordem do item: " : ", item: ";
        w += l[6].AsStringDef();
      }
      w += " - " + wTexto;
      if (wCod >= 32 && wCod <= 39)
        prInconsistencia->Add_Atencao(w);
      else
        prInconsistencia->Add_Erro(w);
    }
  }
  // An unchanged rectifying assessment goes whole: header, values, registers, problems and postings.
  for (const auto& [wMatriz, wRef] : wRetSemAlteracao) {
    TTextoSQL d("EXECUTE PROCEDURE SP_APURACAO_BLOCOM_EXCLUIR(");
    d << wMatriz << ", " << wRef << ", 1)";
    Conexao().ExecSQL(d.Texto());
  }
  if (prLogEvent && !wRetSemAlteracao.empty())
    prLogEvent->Add("Apurações retificadoras sem alterações excluídas: " + std::to_string(wRetSemAlteracao.size()) + ".");
}

std::string TOKA_EMP_TBLOCOMGERMGR::GetSQLApuracao(int prEmp, int prRef, bool prFilialSeparado, bool prSCP) const {
  using namespace uOKA_EMP_TBLOCOMGERDBMGR_;
  // Only program-built values: numbers and the two boolean texts.
  return "EXECUTE PROCEDURE SP_APURACAO_BLOCOM(" + std::to_string(prEmp) + ", " + std::to_string(prRef) + ", " +
         BoolBD(FVerificarInconsistencias) + ", " + BoolBD(prSCP) + ", " + (FCriarGuiaComplementar ? "1" : "0") +
         ", " + BoolBD(prFilialSeparado) + ");";
}

bool TOKA_EMP_TBLOCOMGERMGR::ContabilizaFilialSeparado(int prEmpresa, int prRef) {
  TTextoSQL w("SELECT FIRST 1 BDCONTABILIZAFILIALSEP FROM VWKVT_EMPMENSAL_ABA_PLA WHERE BDCODEMP = ");
  w << prEmpresa << " AND BDREFEMP <= " << prRef << " ORDER BY BDREFEMP DESC";
  const auto l = Conexao().ConsultaSQL(w.Texto());
  return !l.empty() && UpperCase(Trim(l[0][0].AsStringDef())) == "TRUE";
}

std::vector<int> TOKA_EMP_TBLOCOMGERMGR::Filiais(int prMatriz) {
  TTextoSQL w("SELECT EX.BDCODEMP FROM TEMPRESAS EX WHERE EX.BDCODMATRIZ = ");
  w << prMatriz << " AND EX.BDCODEMP <> " << prMatriz << " ORDER BY EX.BDCODEMP";
  std::vector<int> r;
  for (const auto& l : Conexao().ConsultaSQL(w.Texto())) r.push_back(static_cast<int>(l[0].AsInt64Def()));
  return r;
}

std::vector<std::pair<int, int>> TOKA_EMP_TBLOCOMGERMGR::SCPs(int prEmpresa, bool prPropria) {
  TTextoSQL w("SELECT SCP.BDCODEMPSCP, MIN(SCP.BDCODEMP) FROM TEMPRESAS_SCP SCP WHERE (SCP.BDCODEMP IN"
              " (SELECT E.BDCODEMP FROM TEMPRESAS E WHERE E.BDCODEMP = ");
  w << prEmpresa << " OR E.BDCODMATRIZ = " << prEmpresa << ")";
  if (prPropria) w << " OR SCP.BDCODEMPSCP = " << prEmpresa;
  w << ") AND SCP.BDCODEMPSCP IS NOT NULL AND SCP.BDCODEMPSCP > 0 GROUP BY SCP.BDCODEMPSCP ORDER BY SCP.BDCODEMPSCP";
  std::vector<std::pair<int, int>> r;
  for (const auto& l : Conexao().ConsultaSQL(w.Texto()))
    r.emplace_back(static_cast<int>(l[0].AsInt64Def()), static_cast<int>(l[1].AsInt64Def()));
  return r;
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

void TOKA_EMP_TBLOCOMGERMGR::CarregaFormulasConfiguracoesSped() {
  if (!FParser) return;
  TTextoSQL q("select first 1 BDRBNCUMTRIBMI, BDRBNCUMNTMI, BDRBNCUMEXP, BDRBCUM from OKA_INT_TSPED_PIS_COFINS"
              " where BDCODEMP = ");
  q << FEmpAtu << " and BDREFERENCIA <= " << FRefAtu << " order by BDREFERENCIA desc, BDCODIGO desc";
  const auto r = Conexao().ConsultaSQL(q.Texto());
  static const char* const cTitulos[] = {"Tributada no Mercado Interno", "Não Tributada no Mercado Interno",
                                         "Exportação", "Receita Bruta Cumulativa"};
  Currency wValores[4];
  const bool wMatrizFilial = FParser->GetMatrizFilial();
  // As register 0111 of the file: the head office's formulas cover its branches.
  FParser->SetMatrizFilial(true);
  try {
    for (int i = 0; i < 4 && !r.empty(); ++i) {
      const std::string wFormula = Trim(r[0][i].AsStringDef());
      if (wFormula.empty()) continue;
      Variant v;
      try {
        v = FParser->Execute(wFormula, FEmpAtu, std::to_string(FRefAtu), DataBarras(FDataIni), DataBarras(FDataFim),
                             static_cast<int>(FPerApu), FWhereEmp, "");
      } catch (const Exception& e) {
        throw Exception("Empresa " + std::to_string(FEmpAtu) + ": fórmula da receita bruta \"" + cTitulos[i] +
                        "\" (registro 0111) inválida: " + e.Message());
      }
      wValores[i] = v.IsNull() ? Currency() : Currency(v.AsFloat());
    }
  } catch (...) {
    FParser->SetMatrizFilial(wMatrizFilial);
    throw;
  }
  FParser->SetMatrizFilial(wMatrizFilial);
  // Written also when every value is zero, so that no value of an earlier run of this connection
  // stands in for the month's.
  TTextoSQL w("UPDATE OR INSERT INTO TMP_OKA_EMP_TBLOCOM_0110_TEMP (BDCODEMP, BDCODMATRIZ, BDREFERENCIA,"
              " BDRBNCUMTRIBMI, BDRBNCUMNTMI, BDRBNCUMEXP, BDRBCUM) VALUES (");
  w << FEmpAtu << ", " << FEmpAtu << ", " << FRefAtu;
  for (const Currency& v : wValores) w << ", " << v;
  w << ") MATCHING (BDCODEMP, BDCODMATRIZ, BDREFERENCIA)";
  Conexao().ExecSQL(w.Texto());
}

void TOKA_EMP_TBLOCOMGERMGR::CalculaValoresIniciais() {
  // The assessment and its postings stand or fall together: the company's, and with the SCP option
  // those of the SCPs of the company and of its branches, each an assessment of its own (its
  // documents, its withholdings, its file).
  TEscopoTransacao wTransacao(Conexao());
  CarregaFormulasConfiguracoesSped();
  PreparaRetencoes(FEmpAtu, FRefAtu);
  Conexao().ExecSQL(GetSQLApuracao(FEmpAtu, FRefAtu, ContabilizaFilialSeparado(FEmpAtu, FRefAtu), FAjusteSCP));
  if (FAjusteSCP)
    for (const auto& [wSCP, wDono] : SCPs(FEmpAtu, false)) {
      PreparaRetencoes(wSCP, FRefAtu);
      Conexao().ExecSQL(GetSQLApuracao(wSCP, FRefAtu, false, false));
    }
  ContabilizaApuracao();
  wTransacao.Commit();
  FApuradas.emplace_back(FEmpAtu, FRefAtu);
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

void TOKA_EMP_TBLOCOMGERMGR::Prepara(int prLivros, int prRef, int prMatriz, bool prFilial, bool prSCP) {
  TTextoSQL w("EXECUTE PROCEDURE SP_APURACAO_BLOCOM_ONLINE(");
  w << prLivros << ", " << prRef << ", " << prMatriz << ", " << (FCriarGuiaComplementar ? 1 : 0) << ", ";
  w.Literal(prFilial ? "TRUE" : "FALSE") << ", ";
  w.Literal(prSCP ? "TRUE" : "FALSE") << ")";
  Conexao().ExecSQL(w.Texto());
}

void TOKA_EMP_TBLOCOMGERMGR::ContabilizaApuracao() {
  // The SCPs (with the option), each in its own books under its owner's configuration.
  if (FAjusteSCP)
    for (const auto& [wSCP, wDono] : SCPs(FEmpAtu, false)) {
      Prepara(wSCP, FRefAtu, wDono, false, true);
      ContabilizaEmpresa(wSCP, FRefAtu);
    }
  // Branches with books of their own: each its share, under the head office; then the head office.
  const bool wFilialSep = ContabilizaFilialSeparado(FEmpAtu, FRefAtu);
  if (wFilialSep)
    for (int wFilial : Filiais(FEmpAtu)) {
      Prepara(wFilial, FRefAtu, FEmpAtu, true, false);
      ContabilizaEmpresa(wFilial, FRefAtu, FEmpAtu);
    }
  Prepara(FEmpAtu, FRefAtu, FEmpAtu, wFilialSep, false);
  ContabilizaEmpresa(FEmpAtu, FRefAtu);
}

int TOKA_EMP_TBLOCOMGERMGR::ReContabiliza(int prEmpresa, int prRefIni, int prRefFim) {
  TTextoSQL q("select BDREFERENCIA, BDRETIFICADORA from OKA_EMP_TBLOCOMGER where BDCODMATRIZ = ");
  q << prEmpresa << " and BDREFERENCIA >= " << prRefIni;
  if (prRefFim > 0) q << " and BDREFERENCIA <= " << prRefFim;
  q << " group by BDREFERENCIA, BDRETIFICADORA order by BDREFERENCIA, BDRETIFICADORA";
  const bool wRetificadora = FCriarGuiaComplementar;
  int wFalhas = 0;
  // The SCPs' preparation is told whether the company kept its branches' books apart at the
  // reference before (the first reference of the range: not).
  int wRefAnterior = 0;
  bool wFilialSepAnterior = false, wFilialSepRef = false;
  for (const auto& l : Conexao().ConsultaSQL(q.Texto())) {
    const int wRef = static_cast<int>(l[0].AsInt64Def());
    if (wRef != wRefAnterior) {
      if (wRefAnterior) wFilialSepAnterior = wFilialSepRef;
      wRefAnterior = wRef;
      wFilialSepRef = false;
    }
    FCriarGuiaComplementar = l[1].AsInt64Def() == 1;
    try {
      TEscopoTransacao wTransacao(Conexao());
      auto Exclui = [&](int prMatriz) {
        TTextoSQL d("delete from TOL_OKA_EMP_TBLOCOMGER where BDCODMATRIZ = ");
        d << prMatriz << " and BDREFERENCIA = " << wRef << " and BDRETIFICADORA = " << (FCriarGuiaComplementar ? 1 : 0);
        Conexao().ExecSQL(d.Texto());
      };
      // The SCPs always, and the company itself when it is an SCP: each under its owner's
      // configuration.
      bool wPropriaSCP = false;
      for (const auto& [wSCP, wDono] : SCPs(prEmpresa, true)) {
        Exclui(wSCP);
        Prepara(wSCP, wRef, wDono, wFilialSepAnterior, true);
        ContabilizaEmpresa(wSCP, wRef);
        wPropriaSCP = wPropriaSCP || wSCP == prEmpresa;
      }
      const bool wFilialSep = ContabilizaFilialSeparado(prEmpresa, wRef);
      wFilialSepRef = wFilialSep;
      if (wPropriaSCP) {
        wTransacao.Commit();
        continue;
      }
      Exclui(prEmpresa);
      if (wFilialSep)
        for (int wFilial : Filiais(prEmpresa)) {
          Prepara(wFilial, wRef, prEmpresa, true, false);
          ContabilizaEmpresa(wFilial, wRef, prEmpresa);
        }
      Prepara(prEmpresa, wRef, prEmpresa, wFilialSep, false);
      ContabilizaEmpresa(prEmpresa, wRef);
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
