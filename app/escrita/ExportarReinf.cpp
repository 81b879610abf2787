// "escrita exportar reinf": the EFD-Reinf events of the companies given for every month of the
// period, as the event driver hands them to its controller; here the controller lists them, a line
// per company and month, and sends nothing. "escrita empresa reinf" keeps the date from which a
// company must deliver the EFD-Reinf.

#include <iostream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "ConexaoComando.h"
#include "export/federal/uExportacaoEventosReinfDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita::app {

namespace exportar_reinf {

// The events a run may choose, by the name the layout gives them.
const TTipoEventoReinf cEventos[] = {terR1000, terR1050, terR1070, terR2010, terR2020, terR2030, terR2040,
                                     terR2050, terR2055, terR2060, terR3010, terR4010, terR4020, terR4040,
                                     terR4080, terR2098, terR2099, terR4099, terR9000};

}  // namespace exportar_reinf

// "R-2010,R-2020" (also "R2010" or "2010"), each once, in the order given.
std::vector<TTipoEventoReinf> LeEventosReinf(const std::string& prTexto) {
  using exportar_reinf::cEventos;
  std::vector<std::string> wPartes(1);
  for (char ch : prTexto) {
    if (ch == ',')
      wPartes.emplace_back();
    else
      wPartes.back() += ch;
  }
  std::vector<TTipoEventoReinf> w;
  for (const std::string& t : wPartes) {
    std::string v = UpperCase(Trim(t));
    if (v.empty()) continue;
    if (v[0] != 'R') v = "R" + v;
    if (v.size() == 5) v.insert(1, "-");
    bool wAchou = false;
    for (TTipoEventoReinf e : cEventos) {
      if (NomeEventoReinf(e) != v) continue;
      wAchou = true;
      bool wRepetido = false;
      for (TTipoEventoReinf x : w) wRepetido = wRepetido || x == e;
      if (!wRepetido) w.push_back(e);
    }
    if (!wAchou) {
      std::string wLista;
      for (TTipoEventoReinf e : cEventos) wLista += (wLista.empty() ? "" : ", ") + NomeEventoReinf(e);
      throw EUsoComando("Evento da EFD-Reinf inválido em --eventos: \"" + Trim(t) + "\" (" + wLista + ").");
    }
  }
  return w;
}

namespace exportar_reinf {

// The controller of the command: it keeps, per company and month, the events it was handed, and
// sends nothing.
class TControleEventosReinfLista : public TControleEventosReinf {
  KVT_CLASS(TControleEventosReinfLista, TControleEventosReinf)

public:
  using TControleEventosReinf::TControleEventosReinf;
  struct TMes {
    int Empresa = 0;
    TDateTime Referencia;
    bool Exclusao = false;
    std::vector<std::string> Eventos;
  };
  std::vector<TMes> Meses;

  void SetInconsistencias_KVT(TInconsistencias_KVT*) override {}
  void SetDadosR1000Manual(const TDadosR1000Manual*) override {}
  void SetTipoAmbiente(int) override {}
  void SetEnvioSincrono(bool) override {}
  void SetLevarSemRetencao(bool) override {}
  void SetNaoLevarEntrada(bool) override {}
  void SetExecute(bool) override {}
  void SetCodigoEmpresa(int prCodigo) override { FEmpresa = prCodigo; }
  void SetReferencia(TDateTime prReferencia) override { Meses.push_back({FEmpresa, prReferencia, false, {}}); }
  void ExcluirEmpresa() override { Meses.back().Exclusao = true; }
  void IntegrarEmpresa() override {}
  void AdicionarEvento(const TEventoReinf& prEvento) override {
    Meses.back().Eventos.push_back(NomeEventoReinf(prEvento.TipoEvento));
  }
  void GerarEventos() override {}
  int QtdR1050AEnviar() const override { return 0; }
  int QtdR1070AEnviar() const override { return 0; }

private:
  int FEmpresa = 0;
};

int Reinf(const TValoresOpcoes& prOpcoes) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2018);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2018);
  if (wFim < wIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
  const std::vector<TTipoEventoReinf> wEventos =
      prOpcoes.count("--eventos") ? LeEventosReinf(prOpcoes.at("--eventos")) : std::vector<TTipoEventoReinf>();
  const bool wExcluir = LeSimNao(prOpcoes, "--excluir", false);
  const int wAmbiente = LeAmbienteReinf(prOpcoes);
  const bool wSemRetencao = LeSimNao(prOpcoes, "--sem-retencao", false);
  const bool wSemEntradas = LeSimNao(prOpcoes, "--sem-entradas", false);

  const TConexaoComando wConexao(prOpcoes, wEmpresas);

  TComponent wTela(nullptr);
  auto* wEdEmp = EditEmpresas(&wTela, wEmpresas);
  auto* wEdIni = EditData(&wTela, wIni);
  auto* wEdFim = EditData(&wTela, wFim);
  auto* wLista = new TInconsistencias_KVT(&wTela);
  auto* wDriver = TExportacaoEventosReinfMGR::CreateMgr(&wTela);
  wDriver->SetCodEmp(wEdEmp);
  wDriver->SetDataIni(wEdIni);
  wDriver->SetDataFim(wEdFim);
  wDriver->SetInconsistencias_KVT(wLista);
  wDriver->SetExcluirEmpresa(wExcluir);
  wDriver->SetTipoAmbiente(wAmbiente);
  wDriver->SetLevarSemRetencao(wSemRetencao);
  wDriver->SetNaoLevarEntrada(wSemEntradas);
  for (TTipoEventoReinf e : wEventos) wDriver->AdicionarEvento(e, NomeEventoReinf(e));
  std::vector<TControleEventosReinfLista::TMes> wMeses;
  // The controller goes with the run: what it was handed is kept here.
  struct TControleDoComando : TControleEventosReinfLista {
    std::vector<TMes>* Destino;
    TControleDoComando(TComponent* o, std::vector<TMes>* d) : TControleEventosReinfLista(o), Destino(d) {}
    ~TControleDoComando() override { *Destino = std::move(Meses); }
  };
  wDriver->SetFabricaControle([&wMeses](TComponent* o) { return new TControleDoComando(o, &wMeses); });
  // The driver's dialogs are told by the unattended run ("Nenhum evento selecionado!").
  wDriver->Execute();
  // Interrupted: nothing listed.
  SaiSeInterrompido("nenhum evento listado.");
  const bool wSemEscolha = wEventos.empty() && !wExcluir;
  if (wSemEscolha) std::cout << "Informe os eventos em --eventos, ou --excluir sim.\n";
  // A company left out is named with the command that gives it its obligation date.
  for (const std::string& l : wLista->LinhasExibicao()) {
    std::cout << StringReplace(l, "\r", " ", {rfReplaceAll});
    if (l.find("não possui data de obrigatoriedade") != std::string::npos) {
      const size_t a = l.find("Empresa ");
      const std::string wCod = a == std::string::npos ? std::string("N") : l.substr(a + 8, l.find(' ', a + 8) - a - 8);
      std::cout << " Use \"escrita empresa reinf --codigo " << wCod << " --obrigatoriedade DATA\".";
    }
    std::cout << "\n";
  }
  size_t wQtdEventos = 0;
  std::vector<int> wParticiparam;
  for (const auto& m : wMeses) {
    std::cout << "EFD-Reinf da empresa " << m.Empresa << ", " << FormatDateTime("mm/yyyy", m.Referencia) << ": ";
    if (m.Exclusao) {
      std::cout << "exclusão da empresa.\n";
    } else {
      std::string wNomes;
      for (const std::string& e : m.Eventos) wNomes += (wNomes.empty() ? "" : ", ") + e;
      std::cout << (wNomes.empty() ? "nenhum evento" : wNomes) << ".\n";
    }
    wQtdEventos += m.Eventos.size();
    bool wNova = true;
    for (int c : wParticiparam) wNova = wNova && c != m.Empresa;
    if (wNova) wParticiparam.push_back(m.Empresa);
  }
  std::cout << "EFD-Reinf " << FormatDateTime("mm/yyyy", wIni) << " a " << FormatDateTime("mm/yyyy", wFim) << ": "
            << wQtdEventos << " evento(s) listado(s), " << wParticiparam.size() << " de " << wEmpresas.size()
            << " empresa(s); nada foi enviado.\n";
  return !wSemEscolha && wParticiparam.size() == wEmpresas.size() ? 0 : cSaidaErro;
}

// "empresa reinf": the date from which the company delivers the EFD-Reinf ("" clears it).
int EmpresaReinf(const TValoresOpcoes& prOpcoes) {
  const int wCod = LeEmpresa(prOpcoes, "--codigo");
  const std::string wDataTexto = Trim(prOpcoes.at("--obrigatoriedade"));
  const TDateTime wData = wDataTexto.empty() ? TDateTime() : LeDataComando("--obrigatoriedade", wDataTexto, 2016);
  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  ConfereEmpresas(wCon, {wCod});
  TEscopoTransacao wTransacao(wCon);
  TTextoSQL w("UPDATE TEMPRESAS SET BDDATAOBRIGREINF = ");
  w.Data(wData) << " WHERE BDCODEMP = " << wCod;
  wCon.ExecSQL(w.Texto());
  wTransacao.Commit();
  if (wData.IsEmpty())
    std::cout << "Empresa " << wCod << ": sem data de obrigatoriedade da EFD-Reinf.\n";
  else
    std::cout << "Empresa " << wCod << ": EFD-Reinf obrigatória desde " << FormatDateTime("dd/mm/yyyy", wData) << ".\n";
  return 0;
}

}  // namespace exportar_reinf

TComando ComandoExportarReinf() {
  return {"reinf",
          "Lista os eventos da EFD-Reinf de cada empresa e mês do período, como são entregues ao envio (nada é "
          "enviado)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Início do período (o mês da data): ") + cFormatoData, true},
           {"--fim", std::string("Fim do período (o mês da data): ") + cFormatoData, true},
           {"--eventos", "Eventos separados por vírgula: R-1000, R-1050, R-1070, R-2010, R-2020, ... R-4080"},
           {"--excluir", "sim: exclui as empresas da EFD-Reinf em vez de entregar eventos (padrão: não)"},
           {"--ambiente", "producao (padrão) ou restrita (aceita qualquer data de obrigatoriedade)"},
           {"--sem-retencao", "sim: leva também os documentos sem retenção (padrão: não)"},
           {"--sem-entradas", "sim: deixa fora os documentos de entrada (padrão: não)"},
           {"--banco", cDescricaoBanco}},
          exportar_reinf::Reinf};
}

TComando ComandoEmpresaReinf() {
  return {"reinf",
          "Guarda a data de obrigatoriedade da EFD-Reinf da empresa",
          {{"--codigo", "Código da empresa", true},
           {"--obrigatoriedade", std::string("Desde quando entrega a EFD-Reinf (\"\" a tira): ") + cFormatoData, true},
           {"--banco", cDescricaoBanco}},
          exportar_reinf::EmpresaReinf};
}

}  // namespace escrita::app

namespace escrita::app {

int LeAmbienteReinf(const TValoresOpcoes& prOpcoes) {
  if (!prOpcoes.count("--ambiente")) return 1;
  const std::string v = LowerCase(Trim(prOpcoes.at("--ambiente")));
  if (v == "producao" || v == "produção" || v == "1") return 1;
  if (v == "restrita" || v == "2") return 2;
  throw EUsoComando("Valor de --ambiente inválido: \"" + prOpcoes.at("--ambiente") + "\" (producao ou restrita).");
}

std::vector<int> LeEventosReinfOrdinais(const std::string& prTexto) {
  std::vector<int> w;
  for (TTipoEventoReinf e : LeEventosReinf(prTexto)) w.push_back(e);
  return w;
}

}  // namespace escrita::app
