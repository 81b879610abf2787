// The ICMS-ST reimbursement commands of the command-line host. "apurar drcst" assesses the DRCST of
// the Santa Catarina companies given, month by month of the period, in one transaction: staging,
// computation and the E111 adjustments it proposes, so that a failure or Ctrl-C leaves the stored
// assessment as it was. "exportar ressarcimento-st" writes the file of each company by its state
// (DRCST and ADRC-ST zipped, one CAT 42 file per month) into a work folder beside their place; the
// files take their places together at the end, so that Ctrl-C leaves none.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "export/st_reimbursement/uExportacaoDRCSTDBMGR.h"
#include "export/st_reimbursement/uOKA_EMP_TADRCSTGERDBMGR.h"
#include "export/st_reimbursement/uOKA_EMP_TDRCSTGERDBMGR.h"
#include "export/st_reimbursement/uOKA_EMP_TDRCSTSPGERDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace ressarcimento_st {

constexpr const char* cTelaArvore = "TfrConsulta_TreeView_Apuracao_DRCST";

// The recalculation question answered by --recalcular ("Sim p/ todos" or "Não"), the question of
// months left out before the start by --apurar-faltantes (printed when the answer is no);
// information is printed; any other question stops the run with its text.
class TRespostaDrcst : public TRespondedorDialogo {
public:
  explicit TRespostaDrcst(bool prSim, bool prFaltantes = false) : FSim(prSim), FFaltantes(prFaltantes) {}
  TModalResult Responde(const TDialogo& prDialogo) override {
    if (prDialogo.SoOk()) {
      if (prDialogo.FMensagem != "Arquivo(s) exportado(s) com sucesso!" && prDialogo.FMensagem != "Arquivo vazio!")
        std::cout << StringReplace(prDialogo.FMensagem, "\r", " ", {rfReplaceAll}) << "\n";
      return mrOk;
    }
    if (prDialogo.FBotoes.Contains(mbYesToAll)) return FSim ? mrYesToAll : mrNo;
    if (prDialogo.FBotoes.Contains(mbYes) && prDialogo.FBotoes.Contains(mbNo)) {
      if (!FFaltantes)
        std::cout << StringReplace(prDialogo.FMensagem, "\r", " ", {rfReplaceAll})
                  << " Não: \"--apurar-faltantes sim\" apura os meses faltantes.\n";
      return FFaltantes ? mrYes : mrNo;
    }
    throw EInformativo(prDialogo.FMensagem);
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}

private:
  bool FSim;
  bool FFaltantes;
};

// The responder while the object lives, the unattended mode off (the answers are the command's).
class TRespondeDrcst {
public:
  explicit TRespondeDrcst(TRespondedorDialogo& prRespondedor)
      : FDesassistido(TAmbiente::GetDesassistido()), FInstala(prRespondedor) {
    TAmbiente::SetDesassistido(false);
  }
  ~TRespondeDrcst() { TAmbiente::SetDesassistido(FDesassistido); }
  TRespondeDrcst(const TRespondeDrcst&) = delete;
  TRespondeDrcst& operator=(const TRespondeDrcst&) = delete;

private:
  bool FDesassistido;
  TInstalaRespondedor FInstala;
};

// A whole number option from prMinimo to prMaximo, prPadrao when absent.
int LeNumero(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, int prMinimo, int prMaximo, int prPadrao) {
  if (!prOpcoes.count(prOpcao)) return prPadrao;
  int v = 0;
  const std::string t = Trim(prOpcoes.at(prOpcao));
  if (!TryStrToInt(t, v) || v < prMinimo || v > prMaximo)
    throw EUsoComando("Valor de " + prOpcao + " inválido: \"" + prOpcoes.at(prOpcao) + "\" (" + IntToStr(prMinimo) +
                      " a " + IntToStr(prMaximo) + ").");
  return v;
}

// The companies and the period as the screen hands them.
struct TTelaSt {
  TComponent Dono{nullptr};
  TEdit_Codigo_Search_KVT* Empresas;
  TEdit_Date_Padrao_KVT* Inicio;
  TEdit_Date_Padrao_KVT* Fim;
  TTelaSt(const std::vector<int>& prEmpresas, TDateTime prIni, TDateTime prFim)
      : Empresas(new TEdit_Codigo_Search_KVT(&Dono)),
        Inicio(new TEdit_Date_Padrao_KVT(&Dono)),
        Fim(new TEdit_Date_Padrao_KVT(&Dono)) {
    Empresas->SetMultiplaSelecao(true);
    Empresas->SetSelecionados(prEmpresas);
    Inicio->SetData(prIni);
    Fim->SetData(prFim);
  }
};

// The companies of state prUF among prEmpresas; the others are told by name.
std::vector<int> EmpresasDoEstado(TConexaoBanco& prCon, const std::vector<int>& prEmpresas, const std::string& prUF,
                                  const std::string& prEstado, const std::string& prRegra, int& prRecusadas) {
  std::vector<int> w;
  for (int e : prEmpresas) {
    const std::string wUF = giasp::EstadoEmpresa(prCon, e);
    if (wUF == prUF) {
      w.push_back(e);
      continue;
    }
    std::cout << "Empresa " << e << " não é " << prEstado << " (estado \"" << wUF << "\"): " << prRegra
              << "; não apurada.\n";
    ++prRecusadas;
  }
  return w;
}

// An assessment that stages and computes month by month (DRCST, ADRC-ST): the companies of state
// prUF, the months staged (prMeses, before the computation), the run in one transaction and a
// summary line (prNome, the amounts of prTotais, the problems).
template <class TGerente>
int ApuraMeses(const TValoresOpcoes& prOpcoes, const char* prNome, const char* prTela, const std::string& prUF,
               const std::string& prEstado, const std::string& prRegra, size_t (*prMeses)(TGerente*),
               std::string (*prTotais)(TGerente*, TConexaoBanco&)) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  TDateTime wIni, wFim;
  giasp::LePeriodo(prOpcoes, wIni, wFim);
  const int wContador = LeNumero(prOpcoes, "--contador", 1, 999999, 0);
  const bool wRecalcular = LeSimNao(prOpcoes, "--recalcular", false);
  TConexaoComando wCon(prOpcoes, wEmpresas, "nada foi gravado.");
  int wRecusadas = 0;
  const std::vector<int> wDoEstado = EmpresasDoEstado(wCon.Con, wEmpresas, prUF, prEstado, prRegra, wRecusadas);
  if (wDoEstado.empty()) {
    std::cout << prNome << ": nenhuma empresa apurada.\n";
    return cSaidaErro;
  }
  TRespostaDrcst wResposta(wRecalcular);
  TRespondeDrcst wResponde(wResposta);
  // The result tree is the host's: the command prints the summary instead.
  TPackagesUtil::RegistraTela(prTela, [](const TPedidoTela&) {});
  struct TRemoveTela {
    const char* Tela;
    ~TRemoveTela() { TPackagesUtil::RemoveTela(Tela); }
  } wRemoveTela{prTela};

  TTelaSt wTela(wDoEstado, wIni, wFim);
  auto* m = TGerente::CreateMgr(&wTela.Dono, true);
  m->SetEditCODEMP(wTela.Empresas);
  if (wContador > 0) {
    auto* c = new TEdit_Codigo_Search_KVT(&wTela.Dono);
    c->SetValor(wContador);
    m->SetEditCont(c);
  }
  m->SetEditDataInicio(wTela.Inicio);
  m->SetEditDataFim(wTela.Fim);
  if (!m->PodeIniciar()) return cSaidaErro;
  m->NovaSessao();
  m->InsertEmpresas();
  for (const std::string& b : m->GetEmpresasBloqueadas())
    std::cout << StringReplace(b, "\r", " ", {rfReplaceAll}) << " Não apurada.\n";
  const bool wTudo = m->GetEmpresasBloqueadas().empty() && wRecusadas == 0;
  const size_t wMeses = prMeses(m);
  auto wFecha = [m] {
    if (m->StatusProgresso() && !m->StatusProgresso()->getFinalized()) m->StatusProgresso()->Finalize();
  };
  if (wMeses == 0) {
    wFecha();
    std::cout << prNome << ": nenhum mês apurado"
              << (wContador > 0 && !wRecalcular ? " (os meses já apurados ficam; \"--recalcular sim\" os refaz)" : "")
              << ".\n";
    return wTudo ? 0 : cSaidaErro;
  }
  SaiSeInterrompido("nada foi apurado.");
  try {
    m->ExecutaApuracao();
  } catch (const EInterrompido&) {
    throw;
  } catch (const Exception& e) {
    wFecha();
    std::cout << prNome << ": não apurado: " << e.Message() << "\n";
    return cSaidaErro;
  }
  wFecha();
  TInconsistencias_KVT wLista(nullptr);
  m->GetInconsistencias(&wLista);
  for (const auto& i : wLista.Itens()) std::cout << i.FMensagem << "\n";
  std::cout << prNome << ": " << wMeses << " mês(es) apurado(s) de " << wDoEstado.size() << " empresa(s); "
            << prTotais(m, wCon.Con) << "; " << wLista.Count()
            << " inconsistência(s). Próximo passo: \"escrita exportar ressarcimento-st\".\n";
  return wTudo ? 0 : cSaidaErro;
}

int Apurar(const TValoresOpcoes& prOpcoes) {
  return ApuraMeses<TOKA_EMP_TDRCSTGERMGR>(
      prOpcoes, "DRCST", cTelaArvore, "SC", "de Santa Catarina", "o DRCST é só das empresas de SC",
      [](TOKA_EMP_TDRCSTGERMGR* m) { return m->GetListaInsertEmpresa().size(); },
      [](TOKA_EMP_TDRCSTGERMGR* m, TConexaoBanco& c) {
        const auto t = c.ConsultaSQL("select coalesce(sum(BDSD_ICMS_ST_REST), 0), coalesce(sum(BDSD_ICMS_ST_COMPL), 0) "
                                     "from OKA_EMP_TDRCST_RESUMO D where " +
                                     m->GetFiltro("D"));
        return "a restituir " + FormatFloat("#,##0.00", t[0][0].AsFloat()) + ", a complementar " +
               FormatFloat("#,##0.00", t[0][1].AsFloat()) + "; " + IntToStr(m->GetQtdE111Gerados()) +
               " ajuste(s) E111 lançado(s)";
      });
}

int ApurarAdrcst(const TValoresOpcoes& prOpcoes) {
  return ApuraMeses<TOKA_EMP_TADRCSTGERMGR>(
      prOpcoes, "ADRC-ST", "TfrConsulta_TreeView_Apuracao_ADRCST", "PR", "do Paraná", "o ADRC-ST é só das empresas do PR",
      [](TOKA_EMP_TADRCSTGERMGR* m) { return m->GetScripts().size(); },
      [](TOKA_EMP_TADRCSTGERMGR* m, TConexaoBanco& c) {
        const auto t = c.ConsultaSQL(
            "select coalesce(sum(iif(D.BDCAMPO = 9, D.BDVALOR, 0)), 0), coalesce(sum(iif(D.BDCAMPO = 8, D.BDVALOR, 0)), "
            "0) from OKA_EMP_TADRCST_RESUMO D where " +
            m->GetFiltro("D"));
        return "a recuperar/ressarcir " + FormatFloat("#,##0.00", t[0][0].AsFloat()) + ", a complementar " +
               FormatFloat("#,##0.00", t[0][1].AsFloat());
      });
}

int ApurarCat42(const TValoresOpcoes& prOpcoes) {
  constexpr const char* cTela = "TfrConsulta_TreeView_Apuracao_DRCSTSP";
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  TDateTime wIni, wFim;
  giasp::LePeriodo(prOpcoes, wIni, wFim);
  const int wContador = LeNumero(prOpcoes, "--contador", 1, 999999, 0);
  const bool wRecalcular = LeSimNao(prOpcoes, "--recalcular", false);
  const bool wFaltantes = LeSimNao(prOpcoes, "--apurar-faltantes", false);
  TConexaoComando wCon(prOpcoes, wEmpresas, "nada foi gravado.");
  int wRecusadas = 0;
  const std::vector<int> wSP =
      EmpresasDoEstado(wCon.Con, wEmpresas, "SP", "de São Paulo", "a CAT 42 é só das empresas de SP", wRecusadas);
  if (wSP.empty()) {
    std::cout << "CAT 42: nenhuma empresa apurada.\n";
    return cSaidaErro;
  }
  TRespostaDrcst wResposta(wRecalcular, wFaltantes);
  TRespondeDrcst wResponde(wResposta);
  TPackagesUtil::RegistraTela(cTela, [](const TPedidoTela&) {});
  struct TRemoveTela {
    ~TRemoveTela() { TPackagesUtil::RemoveTela("TfrConsulta_TreeView_Apuracao_DRCSTSP"); }
  } wRemoveTela;

  TTelaSt wTela(wSP, wIni, wFim);
  auto* m = TOKA_EMP_TDRCSTSPGERMGR::CreateMgr(&wTela.Dono, true);
  m->SetEditCODEMP(wTela.Empresas);
  if (wContador > 0) {
    auto* c = new TEdit_Codigo_Search_KVT(&wTela.Dono);
    c->SetValor(wContador);
    m->SetEditCont(c);
  }
  m->SetEditDataInicio(wTela.Inicio);
  m->SetEditDataFim(wTela.Fim);
  if (!m->PodeIniciar()) {
    std::cout << "CAT 42: nada foi apurado.\n";
    return cSaidaErro;
  }
  m->NovaSessao();
  m->InsertEmpresas();
  SaiSeInterrompido("nada foi apurado.");
  try {
    m->ExecutaApuracao();
  } catch (const EInterrompido&) {
    throw;
  } catch (const Exception& e) {
    std::cout << "CAT 42: não apurada: " << e.Message() << "\n";
    return cSaidaErro;
  }
  TInconsistencias_KVT wLista(nullptr);
  m->GetInconsistencias(&wLista);
  for (const auto& i : wLista.Itens()) std::cout << i.FMensagem << "\n";
  TTextoSQL r("select coalesce(sum(D.BDSD_ICMS_ST_RESS), 0), coalesce(sum(D.BDSD_ICMS_ST_COMPL), 0) from "
              "OKA_EMP_TDRCSTSP_RESUMO D join TMP_EMPRESAS_SELECT E on (E.BDCODEMP = D.BDCODEMP) where "
              "D.BDREFERENCIA between ");
  r << wTela.Inicio->GetData_AnoMesBD() << " and " << wTela.Fim->GetData_AnoMesBD();
  const auto t = wCon.Con.ConsultaSQL(r.Texto());
  std::cout << "CAT 42: " << m->GetQtdMesesApurados() << " mês(es) apurado(s) de " << m->GetEmpresasSP().size()
            << " empresa(s); a ressarcir " << FormatFloat("#,##0.00", t[0][0].AsFloat()) << ", a complementar "
            << FormatFloat("#,##0.00", t[0][1].AsFloat()) << "; " << wLista.Count()
            << " inconsistência(s). Próximo passo: \"escrita exportar ressarcimento-st\".\n";
  return wRecusadas == 0 ? 0 : cSaidaErro;
}

int Exportar(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  TDateTime wIni, wFim;
  giasp::LePeriodo(prOpcoes, wIni, wFim);
  const int wFinalidade = LeNumero(prOpcoes, "--finalidade", 0, 9, 0);
  const int wMotivo = LeNumero(prOpcoes, "--motivo-inventario", 0, 9, 0);
  TDateTime wInventario;
  if (prOpcoes.count("--data-inventario"))
    wInventario = LeDataComando("--data-inventario", prOpcoes.at("--data-inventario"), 1900);
  const fs::path wPasta = LePastaSaida(prOpcoes);
  VerificaArquivoSaida((wPasta / "DRCST000000_000000.zip").string(), "--pasta");
  TConexaoComando wCon(prOpcoes, wEmpresas, "nada foi gravado.");
  TRespostaDrcst wResposta(false);
  TRespondeDrcst wResponde(wResposta);

  const TPastaTrabalho wTrabalho((wPasta / "ressarcimento-st").string());
  TTelaSt wTela(wEmpresas, wIni, wFim);
  auto* wEdPasta = new TEdit(&wTela.Dono);
  wEdPasta->SetText(wTrabalho.Caminho());
  auto* wLista = new TInconsistencias_KVT(&wTela.Dono);
  auto* wCombos = new TComboBox(&wTela.Dono);
  auto* wMotivos = new TComboBox(&wTela.Dono);
  for (int i = 0; i <= 9; ++i) {
    wCombos->Items()->Add(IntToStr(i));
    wMotivos->Items()->Add(IntToStr(i));
  }
  wCombos->SetItemIndex(wFinalidade);
  wMotivos->SetItemIndex(wMotivo);
  auto* wDataInv = new TEdit_Date_Padrao_KVT(&wTela.Dono);
  wDataInv->SetData(wInventario);
  auto* x = TExportacaoDRCSTDBMGR::CreateMgr(&wTela.Dono);
  x->SetCodEmp(wTela.Empresas);
  x->SetDataIni(wTela.Inicio);
  x->SetDataFim(wTela.Fim);
  x->SetArquivo(wEdPasta);
  x->SetFinalidade(wCombos);
  x->SetMotivoInventario(wMotivos);
  x->SetDataInventario(wDataInv);
  x->SetInconsistencias(wLista);
  x->Execute();
  SaiSeInterrompido("nenhum arquivo gravado.");
  for (const auto& i : wLista->Itens()) std::cout << i.FMensagem << "\n";
  AntesDePublicar();
  size_t wGravados = 0;
  std::vector<std::string> wRecusas = x->GetArquivosRecusados();
  for (const std::string& a : x->GetArquivosGravados()) {
    const fs::path wPara = wPasta / fs::path(a).filename();
    std::string wErro;
    if (!PublicaArquivo(a, wPara.string(), wErro)) {
      wRecusas.push_back("não foi possível gravar " + wPara.string() + " (" + wErro + ")");
      continue;
    }
    ++wGravados;
    std::cout << wPara.string() << " gravado.\n";
  }
  for (const std::string& r : wRecusas) std::cout << "Ressarcimento ICMS ST: " << r << "\n";
  int wOutrasUF = 0;
  for (const auto& i : wLista->Itens())
    if (i.FMensagem.find("não exportada, Complemento e Restituição") != std::string::npos) ++wOutrasUF;
  std::cout << "Ressarcimento ICMS ST: " << wGravados << " arquivo(s) gravado(s) de " << wEmpresas.size()
            << " empresa(s)" << (wOutrasUF ? ", " + IntToStr(wOutrasUF) + " de outro estado" : std::string())
            << (x->GetErro().empty() ? std::string() : ", exportação interrompida por erro") << ".\n";
  return x->GetErro().empty() && wRecusas.empty() && wOutrasUF == 0 && wGravados > 0 ? 0 : cSaidaErro;
}

}  // namespace ressarcimento_st

TComando ComandoApurarDrcst() {
  return {"drcst",
          "Apura o DRCST (restituição e complemento do ICMS-ST) de cada empresa de Santa Catarina, mês a mês, com os "
          "ajustes E111 propostos",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--contador", "Código do contador da apuração (com ele, um mês já apurado só é refeito com --recalcular sim)"},
           {"--recalcular", "sim ou não (padrão): refaz os meses já apurados"},
           {"--banco", cDescricaoBanco}},
          ressarcimento_st::Apurar};
}

TComando ComandoApurarAdrcst() {
  return {"adrcst",
          "Apura o ADRC-ST (recuperação, ressarcimento e complemento do ICMS-ST) de cada empresa do Paraná, mês a mês",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--contador", "Código do contador da apuração (com ele, um mês já apurado só é refeito com --recalcular sim)"},
           {"--recalcular", "sim ou não (padrão): refaz os meses já apurados"},
           {"--banco", cDescricaoBanco}},
          ressarcimento_st::ApurarAdrcst};
}

TComando ComandoApurarCat42() {
  return {"cat42",
          "Apura a CAT 42 (ressarcimento e complemento do ICMS-ST) de cada empresa de São Paulo, mês a mês",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--contador", "Código do contador gravado com a apuração"},
           {"--recalcular", "sim ou não (padrão): refaz os meses já apurados"},
           {"--apurar-faltantes", "sim ou não (padrão): apura também os meses não apurados antes do início"},
           {"--banco", cDescricaoBanco}},
          ressarcimento_st::ApurarCat42};
}

TComando ComandoExportarRessarcimentoSt() {
  return {"ressarcimento-st",
          "Grava o arquivo de restituição e complemento do ICMS-ST de cada empresa pelo seu estado: DRCST (SC) e ADRC-ST "
          "(PR) compactados, CAT 42 (SP) um por mês",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--finalidade", "Finalidade do arquivo: a posição na lista da tela, 0 a 9 (padrão 0)"},
           {"--motivo-inventario", "Motivo do inventário (SC e PR): a posição na lista da tela, 0 a 9 (padrão 0)"},
           {"--data-inventario", std::string("Data do inventário (SC e PR): ") + cFormatoData},
           {"--pasta", "Pasta onde gravar os arquivos (padrão: a pasta atual)"},
           {"--banco", cDescricaoBanco}},
          ressarcimento_st::Exportar};
}

}  // namespace escrita::app
