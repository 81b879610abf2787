// "escrita troca-global": the global replace of the stored entries of one kind of a period, for one
// or more companies: each DE:PARA pair replaces a field of the entries that pass the filters, with
// the status history and the accounting of the replaced entries written again, in one transaction
// per company.

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/rtl/StrUtils.h"
#include "replace/uTrocaGlobalCadastroProdutosDBMGR.h"
#include "replace/uTrocaGlobalDemaisDocumentosMGR.h"
#include "replace/uTrocaGlobalEntradaMGR.h"
#include "replace/uTrocaGlobalLancamentoEntSaiMGR.h"
#include "replace/uTrocaGlobalLancamentoEntSaiSerMGR.h"
#include "replace/uTrocaGlobalLancamentoInventarioMGR.h"
#include "replace/uTrocaGlobalReducaoZMGR.h"
#include "replace/uTrocaGlobalSaidaMGR.h"
#include "replace/uTrocaGlobalServicoMGR.h"

namespace escrita::app {

namespace troca_global {

// The questions of a run: "--sim" answers yes; otherwise the terminal asks, and without a terminal
// the answer is no. Informations are printed.
class TRespostasTroca : public TRespondedorDialogo {
public:
  explicit TRespostasTroca(bool prSim) : FSim(prSim) {}
  TModalResult Responde(const TDialogo& prDialogo) override {
    const std::string wTexto = StringReplace(prDialogo.FMensagem, "\r", " ", {rfReplaceAll});
    if (prDialogo.SoOk()) {
      std::cout << wTexto << "\n";
      return mrOk;
    }
    if (FSim) return mrYes;
    if (!::isatty(STDIN_FILENO)) {
      std::cerr << "escrita: " << wTexto << " Não (sem terminal; use --sim para responder sim).\n";
      return mrNo;
    }
    std::cerr << wTexto << " [s/N] " << std::flush;
    std::string r;
    if (!std::getline(std::cin, r)) return mrNo;
    r = LowerCase(Trim(r));
    return (r == "s" || r == "sim") ? mrYes : mrNo;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}

private:
  bool FSim;
};

// The withholding and rural-producer codes whose PARA may be empty (the code is removed).
bool PermiteParaVazio(const std::string& prOpcao) {
  for (const char* o : {"--natureza-retencao", "--receita-pis", "--receita-cofins", "--receita-csll", "--receita-inss",
                        "--natureza-rendimento-pis", "--natureza-rendimento-cofins", "--natureza-rendimento-csll",
                        "--natureza-rendimento-irrf", "--imovel-rural", "--conta-bancaria-pr", "--tipo-lancamento-pr",
                        "--tipo-movimento-pr", "--equipamento-sat", "--natureza-receita-f500", "--codigo-d400",
                        "--cst-pis-d400", "--cst-cofins-d400", "--natureza-receita-d400", "--atividade-cprb", "--scp",
                        "--beneficio-fiscal", "--cst-pis-d100", "--cst-cofins-d100", "--indicador-obra", "--cno",
                        "--tipo-servico-inss", "--incidencia-cprb", "--empreendimento", "--observacao"})
    if (prOpcao == o) return true;
  return false;
}

// DE:PARA of option prOpcao (absent: no pair); each side only digits when prNumerico, at most
// prMaximo characters.
TParTroca LePar(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, bool prNumerico, size_t prMaximo) {
  auto it = prOpcoes.find(prOpcao);
  if (it == prOpcoes.end()) return {};
  const std::string& t = it->second;
  const size_t p = t.find(':');
  if (p == std::string::npos)
    throw EUsoComando("Valor de " + prOpcao + " inválido: \"" + t + "\" (use DE:PARA; DE vazio para os sem valor).");
  TParTroca w{Trim(t.substr(0, p)), Trim(t.substr(p + 1))};
  for (const std::string* s : {&w.De, &w.Para}) {
    if (s->size() > prMaximo || (prNumerico && s->find_first_not_of("0123456789") != std::string::npos))
      throw EUsoComando("Valor de " + prOpcao + " inválido: \"" + t + "\".");
  }
  if (Trim(w.Para).empty() && prNumerico && prOpcao != "--situacao" && !PermiteParaVazio(prOpcao))
    throw EUsoComando("Valor de " + prOpcao + " inválido: \"" + t + "\" (falta o PARA).");
  return w;
}

// A nature typed as its CFOP (5102) or its code (5102000).
std::string Natureza(const std::string& prOpcao, const std::string& prTexto) {
  if (prTexto.empty()) return prTexto;
  if (prTexto.size() == 4) return prTexto + "000";
  if (prTexto.size() != 7) throw EUsoComando("Natureza inválida em " + prOpcao + ": \"" + prTexto + "\" (CFOP 5102 ou código 5102000).");
  return prTexto;
}

std::string Texto(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, size_t prMaximo) {
  auto it = prOpcoes.find(prOpcao);
  if (it == prOpcoes.end()) return {};
  if (Trim(it->second).size() > prMaximo) throw EUsoComando("Valor de " + prOpcao + " longo demais: \"" + it->second + "\".");
  return Trim(it->second);
}

int Numero(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, int prAusente) {
  auto it = prOpcoes.find(prOpcao);
  if (it == prOpcoes.end()) return prAusente;
  int w = 0;
  const std::string t = Trim(it->second);
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || !TryStrToInt(t, w))
    throw EUsoComando("Valor de " + prOpcao + " inválido: \"" + it->second + "\".");
  return w;
}

// A DE:PARA of sim|não (DE empty: the entries without a value), each side as prSim or prNao.
TParTroca LeParSimNao(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, const char* prSim, const char* prNao) {
  // "não" takes four bytes.
  TParTroca w = LePar(prOpcoes, prOpcao, false, 4);
  if (!w.Pedido()) return {};
  for (std::string* s : {&w.De, &w.Para}) {
    const std::string t = LowerCase(Trim(*s));
    if (t.empty() && s == &w.De) continue;
    if (t == "sim" || t == "s")
      *s = prSim;
    else if (t == "não" || t == "nao" || t == "n")
      *s = prNao;
    else
      throw EUsoComando("Valor de " + prOpcao + " inválido: \"" + prOpcoes.at(prOpcao) + "\" (sim ou não).");
  }
  return w;
}

// The pairs and filters that only goods documents have.
struct TParesMercadorias {
  TParTroca Modelo, Emitente, ConsuFinal, OpInterna, FreteNFe, FreteCTe, CSTICMSItem, CSTICMS, FUNDAP, CSTPISC500,
      CSTCOFINSC500, Tipo2134, ContaD100, ContaProduto, CSTIPI, MovFisico, Beneficio,
      NaturezaFrete, CSTPISD100, CSTCOFINSD100;
  std::string FiltroModelo;
  TDateTime DataEntrada;
  bool Algum() const {
    for (const TParTroca* p : {&Modelo, &Emitente, &ConsuFinal, &OpInterna, &FreteNFe, &FreteCTe, &CSTICMSItem, &CSTICMS,
                              &FUNDAP, &CSTPISC500, &CSTCOFINSC500, &Tipo2134, &ContaD100, &ContaProduto, &CSTIPI,
                              &MovFisico, &Beneficio, &NaturezaFrete, &CSTPISD100, &CSTCOFINSD100})
      if (p->Pedido()) return true;
    return !DataEntrada.IsEmpty();
  }
};

TParesMercadorias LeParesMercadorias(const TValoresOpcoes& prOpcoes, TTipoLancamentoYKTroca prTipo) {
  TParesMercadorias w;
  w.Modelo = LePar(prOpcoes, "--modelo", true, 3);
  w.Emitente = LePar(prOpcoes, "--emitente", true, 1);
  w.ConsuFinal = LePar(prOpcoes, "--consumidor-final", true, 1);
  w.OpInterna = LeParSimNao(prOpcoes, "--operacao-interna", "TRUE", "FALSE");
  w.FreteNFe = LePar(prOpcoes, "--frete-nfe", true, 2);
  w.FreteCTe = LePar(prOpcoes, "--frete-cte", true, 2);
  w.CSTICMSItem = LePar(prOpcoes, "--cst-icms-item", true, 3);
  w.CSTICMS = LePar(prOpcoes, "--cst-icms", true, 3);
  w.CSTIPI = LePar(prOpcoes, "--cst-ipi", true, 2);
  w.MovFisico = LeParSimNao(prOpcoes, "--movimento-fisico", "SIM", "NÃO");
  w.Beneficio = LePar(prOpcoes, "--beneficio-fiscal", true, 9);
  w.NaturezaFrete = LePar(prOpcoes, "--natureza-frete", true, 2);
  w.CSTPISD100 = LePar(prOpcoes, "--cst-pis-d100", true, 2);
  w.CSTCOFINSD100 = LePar(prOpcoes, "--cst-cofins-d100", true, 2);
  w.FiltroModelo = Texto(prOpcoes, "--filtro-modelo", 3);
  if (w.FiltroModelo.find_first_not_of("0123456789") != std::string::npos)
    throw EUsoComando("Valor de --filtro-modelo inválido: \"" + w.FiltroModelo + "\".");
  if (w.Modelo.Pedido() && w.Modelo.De.empty())
    throw EUsoComando("Valor de --modelo inválido: \"" + prOpcoes.at("--modelo") + "\" (os dois modelos).");
  if (w.Emitente.Pedido() && w.Emitente.De.empty())
    throw EUsoComando("Valor de --emitente inválido: \"" + prOpcoes.at("--emitente") + "\" (0 emissão própria, 1 terceiros).");
  w.FUNDAP = LeParSimNao(prOpcoes, "--fundap", "0", "1");
  w.ContaD100 = LePar(prOpcoes, "--conta-d100", true, 9);
  w.ContaProduto = LePar(prOpcoes, "--conta-produto", true, 9);
  w.CSTPISC500 = LePar(prOpcoes, "--cst-pis-c500", true, 2);
  w.CSTCOFINSC500 = LePar(prOpcoes, "--cst-cofins-c500", true, 2);
  w.Tipo2134 = LePar(prOpcoes, "--tipo-2134", true, 2);
  if (prOpcoes.count("--data-entrada")) w.DataEntrada = LeDataComando("--data-entrada", prOpcoes.at("--data-entrada"));
  const bool wGoods = prTipo == tltEntrada || prTipo == tltSaida;
  TParesMercadorias wSemModelo = w;
  wSemModelo.Modelo = {};
  if (!wGoods && (wSemModelo.Algum() || !w.FiltroModelo.empty()))
    throw EUsoComando("As trocas de emitente, consumidor final, operação interna, frete, CST do ICMS e do IPI, "
                      "movimento físico, benefício fiscal, FUNDAP e data de entrada e o filtro de modelo são só de "
                      "entradas e saídas.");
  if (prTipo != tltEntrada && (!w.DataEntrada.IsEmpty() || w.CSTPISC500.Pedido() || w.CSTCOFINSC500.Pedido() ||
                               w.Tipo2134.Pedido()))
    throw EUsoComando("As trocas de data de entrada, CST do C500 e tipo 2134 são só de entradas.");
  return w;
}

// The pairs that only exits have.
struct TParesSaidas {
  TParTroca EquipamentoSAT, NatRecF500, CodigoD400, CSTPISD400, CSTCOFINSD400, NatRecD400, ContaD400, AtividadeCPRB,
      TipoEnergia;
  std::string FiltroEquipamentoSAT;
  bool Algum() const {
    for (const TParTroca* p : {&EquipamentoSAT, &NatRecF500, &CodigoD400, &CSTPISD400, &CSTCOFINSD400, &NatRecD400,
                               &ContaD400, &AtividadeCPRB, &TipoEnergia})
      if (p->Pedido()) return true;
    return false;
  }
};

TParesSaidas LeParesSaidas(const TValoresOpcoes& prOpcoes, TTipoLancamentoYKTroca prTipo) {
  TParesSaidas w;
  w.EquipamentoSAT = LePar(prOpcoes, "--equipamento-sat", true, 9);
  w.NatRecF500 = LePar(prOpcoes, "--natureza-receita-f500", true, 9);
  w.CodigoD400 = LePar(prOpcoes, "--codigo-d400", true, 9);
  w.CSTPISD400 = LePar(prOpcoes, "--cst-pis-d400", true, 2);
  w.CSTCOFINSD400 = LePar(prOpcoes, "--cst-cofins-d400", true, 2);
  w.NatRecD400 = LePar(prOpcoes, "--natureza-receita-d400", true, 9);
  w.ContaD400 = LePar(prOpcoes, "--conta-d400", true, 9);
  w.AtividadeCPRB = LePar(prOpcoes, "--atividade-cprb", true, 9);
  w.TipoEnergia = LePar(prOpcoes, "--tipo-energia", true, 2);
  w.FiltroEquipamentoSAT = Texto(prOpcoes, "--filtro-equipamento-sat", 9);
  if (w.FiltroEquipamentoSAT.find_first_not_of("0123456789") != std::string::npos)
    throw EUsoComando("Valor de --filtro-equipamento-sat inválido: \"" + w.FiltroEquipamentoSAT + "\".");
  if ((w.Algum() || !w.FiltroEquipamentoSAT.empty()) && prTipo != tltSaida)
    throw EUsoComando("As trocas de equipamento SAT, F500, D400, atividade da CPRB e tipo de energia e o filtro de "
                      "equipamento SAT são só de saídas.");
  return w;
}

// The pairs that only service documents have.
struct TParesServicos {
  TParTroca Cidade, Atividade, CodRecIR, OrigemCredito, BHNatureza, BHModelo, BHRecolhimento, ContagemRecolhimento,
      RecifeTributacao;
  bool Algum() const {
    for (const TParTroca* p : {&Cidade, &Atividade, &CodRecIR, &OrigemCredito, &BHNatureza, &BHModelo, &BHRecolhimento,
                               &ContagemRecolhimento, &RecifeTributacao})
      if (p->Pedido()) return true;
    return false;
  }
};

TParesServicos LeParesServicos(const TValoresOpcoes& prOpcoes, TTipoLancamentoYKTroca prTipo) {
  TParesServicos w;
  w.Cidade = LePar(prOpcoes, "--cidade", true, 9);
  w.Atividade = LePar(prOpcoes, "--atividade", true, 9);
  w.CodRecIR = LePar(prOpcoes, "--codigo-receita-ir", true, 9);
  w.OrigemCredito = LePar(prOpcoes, "--origem-credito", false, 1);
  for (const std::string* l : {&w.OrigemCredito.De, &w.OrigemCredito.Para})
    if (l->find_first_not_of("0123456789") != std::string::npos)
      throw EUsoComando("Valor de --origem-credito inválido: \"" + prOpcoes.at("--origem-credito") + "\" (0 ou 1).");
  w.BHNatureza = LePar(prOpcoes, "--iss-bh-natureza", true, 9);
  w.BHModelo = LePar(prOpcoes, "--iss-bh-modelo", true, 9);
  w.BHRecolhimento = LePar(prOpcoes, "--iss-bh-recolhimento", true, 2);
  w.ContagemRecolhimento = LePar(prOpcoes, "--iss-contagem-recolhimento", true, 2);
  w.RecifeTributacao = LePar(prOpcoes, "--iss-recife-tributacao", true, 2);
  const bool wDemais = prTipo == tltDemDocOpAqui || prTipo == tltDemDocOpRec;
  TParesServicos wSemF100 = w;
  if (wDemais) wSemF100.CodRecIR = wSemF100.OrigemCredito = {};
  if (wSemF100.Algum() && prTipo != tltServicoEmitido && prTipo != tltServicoRecebido)
    throw EUsoComando("As trocas de cidade, atividade municipal, código de receita do IR, origem do crédito e dados do "
                      "ISS são só de serviços.");
  return w;
}

// The pairs every kind has: payment condition, withholding codes, natures of income and the rural
// producer's data of the items.
struct TParesComuns {
  TParTroca Pagamento, NaturezaRetencao, ReceitaPIS, ReceitaCOFINS, ReceitaCSLL, ReceitaINSS, NatRendPIS, NatRendCOFINS,
      NatRendCSLL, NatRendIRRF, Imovel, ContaBancaria, TipoLancamento, TipoMovimento;
  bool Algum() const {
    for (const TParTroca* p : {&Pagamento, &NaturezaRetencao, &ReceitaPIS, &ReceitaCOFINS, &ReceitaCSLL, &ReceitaINSS,
                               &NatRendPIS, &NatRendCOFINS, &NatRendCSLL, &NatRendIRRF, &Imovel, &ContaBancaria,
                               &TipoLancamento, &TipoMovimento})
      if (p->Pedido()) return true;
    return false;
  }
  void Aplica(TTroca_Global_lancamento_Padrao_YKMGR& prTroca) const {
    prTroca.FPagamento = Pagamento;
    prTroca.FNaturezaRetencao = NaturezaRetencao;
    prTroca.FReceitaPIS = ReceitaPIS;
    prTroca.FReceitaCOFINS = ReceitaCOFINS;
    prTroca.FReceitaCSLL = ReceitaCSLL;
    prTroca.FReceitaINSS = ReceitaINSS;
    prTroca.FNatRendPIS = NatRendPIS;
    prTroca.FNatRendCOFINS = NatRendCOFINS;
    prTroca.FNatRendCSLL = NatRendCSLL;
    prTroca.FNatRendIRRF = NatRendIRRF;
    prTroca.FImovelPR = Imovel;
    prTroca.FContaBancariaPR = ContaBancaria;
    // The launch type as its list shows it: none first, then the types from 0.
    auto wIndice = [](const std::string& prTexto) { return Trim(prTexto).empty() ? -1 : std::stoi(Trim(prTexto)); };
    if (TipoLancamento.Pedido()) {
      prTroca.FLancamentoPRDe = wIndice(TipoLancamento.De) + 1;
      prTroca.FLancamentoPRPara = wIndice(TipoLancamento.Para) + 1;
    }
    if (TipoMovimento.Pedido()) {
      prTroca.FTipoMovPRDe = wIndice(TipoMovimento.De);
      prTroca.FTipoMovPRPara = wIndice(TipoMovimento.Para);
    }
  }
};

TParesComuns LeParesComuns(const TValoresOpcoes& prOpcoes, TTipoLancamentoYKTroca prTipo) {
  TParesComuns w;
  // --condicao is another name of the same pair.
  const bool wCondicao = prOpcoes.count("--condicao") > 0;
  if (wCondicao && prOpcoes.count("--pagamento") > 0)
    throw EUsoComando("Use --condicao ou --pagamento, não os dois (são a mesma troca).");
  const std::string wOpcao = wCondicao ? "--condicao" : "--pagamento";
  w.Pagamento = LePar(prOpcoes, wOpcao, true, 1);
  for (const std::string* l : {&w.Pagamento.De, &w.Pagamento.Para})
    if (w.Pagamento.Pedido() && (l->empty() || *l > "2"))
      throw EUsoComando("Valor de " + wOpcao + " inválido: \"" + prOpcoes.at(wOpcao) +
                        "\" (0 à vista, 1 a prazo, 2 outros).");
  w.NaturezaRetencao = LePar(prOpcoes, "--natureza-retencao", true, 2);
  w.ReceitaPIS = LePar(prOpcoes, "--receita-pis", true, 6);
  w.ReceitaCOFINS = LePar(prOpcoes, "--receita-cofins", true, 6);
  w.ReceitaCSLL = LePar(prOpcoes, "--receita-csll", true, 6);
  w.ReceitaINSS = LePar(prOpcoes, "--receita-inss", true, 6);
  w.NatRendPIS = LePar(prOpcoes, "--natureza-rendimento-pis", true, 5);
  w.NatRendCOFINS = LePar(prOpcoes, "--natureza-rendimento-cofins", true, 5);
  w.NatRendCSLL = LePar(prOpcoes, "--natureza-rendimento-csll", true, 5);
  w.NatRendIRRF = LePar(prOpcoes, "--natureza-rendimento-irrf", true, 5);
  w.Imovel = LePar(prOpcoes, "--imovel-rural", true, 9);
  w.ContaBancaria = LePar(prOpcoes, "--conta-bancaria-pr", true, 9);
  w.TipoLancamento = LePar(prOpcoes, "--tipo-lancamento-pr", true, 1);
  w.TipoMovimento = LePar(prOpcoes, "--tipo-movimento-pr", true, 1);
  if (prTipo == tltEntrada && (w.NaturezaRetencao.Pedido() || w.ReceitaINSS.Pedido()))
    throw EUsoComando("As trocas de natureza da retenção e de código de receita do INSS são só de saídas e serviços.");
  return w;
}

// The pairs and filters of other documents (F100).
struct TParesDemais {
  TParTroca Conta, NatBCCred, NatRec, Moeda, TipoCC, SCP;
  // The fields of the deduction rows and the development of incoming, outgoing and service entries.
  TParTroca IndicadorObra, CNO, TipoServicoINSS, IncidenciaCPRB, Empreendimento, Observacao;
  int ParticipantePJPF = 0;
  std::string FiltroIndOper, FiltroProduto, FiltroNCM;
  // The cost-centre filter of entries and services: -1 none, 0 without cost centres, 1 with (of
  // type FiltroTipoCC when given).
  int FiltroCentroCusto = -1;
  std::string FiltroTipoCC;
  bool Deducoes() const {
    for (const TParTroca* p : {&IndicadorObra, &CNO, &TipoServicoINSS, &IncidenciaCPRB, &Empreendimento, &Observacao})
      if (p->Pedido()) return true;
    return false;
  }
  bool Algum() const {
    if (Deducoes()) return true;
    for (const TParTroca* p : {&Conta, &NatBCCred, &NatRec, &Moeda, &TipoCC, &SCP})
      if (p->Pedido()) return true;
    return false;
  }
};

TParesDemais LeParesDemais(const TValoresOpcoes& prOpcoes, TTipoLancamentoYKTroca prTipo) {
  TParesDemais w;
  w.Conta = LePar(prOpcoes, "--conta", true, 9);
  w.NatBCCred = LePar(prOpcoes, "--natureza-base-credito", true, 2);
  w.NatRec = LePar(prOpcoes, "--natureza-receita", true, 9);
  w.Moeda = LePar(prOpcoes, "--moeda", true, 9);
  w.TipoCC = LePar(prOpcoes, "--tipo-centro-custo", true, 9);
  w.SCP = LePar(prOpcoes, "--scp", true, 9);
  w.IndicadorObra = LePar(prOpcoes, "--indicador-obra", true, 1);
  w.CNO = LePar(prOpcoes, "--cno", true, 20);
  w.TipoServicoINSS = LePar(prOpcoes, "--tipo-servico-inss", true, 9);
  w.IncidenciaCPRB = LePar(prOpcoes, "--incidencia-cprb", true, 1);
  w.Empreendimento = LePar(prOpcoes, "--empreendimento", true, 9);
  w.Observacao = LePar(prOpcoes, "--observacao", true, 9);
  const std::string t = LowerCase(Texto(prOpcoes, "--participante-tipo", 10));
  if (t == "pj") w.ParticipantePJPF = 1;
  else if (t == "pf") w.ParticipantePJPF = 2;
  else if (!t.empty() && t != "todos")
    throw EUsoComando("Valor de --participante-tipo inválido: \"" + prOpcoes.at("--participante-tipo") +
                      "\" (todos, pj ou pf).");
  w.FiltroIndOper = Texto(prOpcoes, "--filtro-indicador-operacao", 1);
  w.FiltroProduto = Texto(prOpcoes, "--filtro-produto", 9);
  w.FiltroNCM = Texto(prOpcoes, "--filtro-ncm", 8);
  for (const auto* f : {&w.FiltroIndOper, &w.FiltroProduto, &w.FiltroNCM})
    if (f->find_first_not_of("0123456789") != std::string::npos)
      throw EUsoComando("Filtro de demais documentos inválido: \"" + *f + "\" (só dígitos).");
  const bool wDemais = prTipo == tltDemDocOpAqui || prTipo == tltDemDocOpRec;
  if (const std::string c = LowerCase(Texto(prOpcoes, "--filtro-centro-custo", 9)); !c.empty()) {
    if (c == "sem")
      w.FiltroCentroCusto = 0;
    else if (c == "com")
      w.FiltroCentroCusto = 1;
    else if (c.find_first_not_of("0123456789") == std::string::npos) {
      w.FiltroCentroCusto = 1;
      w.FiltroTipoCC = c;
    } else
      throw EUsoComando("Valor de --filtro-centro-custo inválido: \"" + prOpcoes.at("--filtro-centro-custo") +
                        "\" (sem, com ou o tipo de centro de custo).");
  }
  TParesDemais wSemSCP = w;
  // The readings' lines and the items of entries and services have an SCP too.
  if (prTipo == tltReducaoZ || prTipo == tltEntrada || prTipo == tltSaida || prTipo == tltServicoEmitido ||
      prTipo == tltServicoRecebido)
    wSemSCP.SCP = {};
  // Entries and services have the currency, the deduction fields, the development and the
  // observation too; the readings none of them.
  const bool wLancamentos = prTipo == tltEntrada || prTipo == tltSaida || prTipo == tltServicoEmitido ||
                            prTipo == tltServicoRecebido;
  if (wLancamentos) {
    wSemSCP.Moeda = {};
    wSemSCP.IndicadorObra = wSemSCP.CNO = wSemSCP.TipoServicoINSS = wSemSCP.IncidenciaCPRB = {};
    wSemSCP.Empreendimento = wSemSCP.Observacao = {};
  }
  // Goods entries have the credit-base nature of their notes.
  if (prTipo == tltEntrada || prTipo == tltSaida) wSemSCP.NatBCCred = {};
  if (!wLancamentos && w.FiltroCentroCusto >= 0)
    throw EUsoComando("O filtro de centro de custo é só de entradas, saídas e serviços.");
  if (!wLancamentos && !wDemais && w.Deducoes())
    throw EUsoComando("As trocas de deduções do INSS, empreendimento e observação são só de entradas, saídas e "
                      "serviços.");
  if (!wDemais && (wSemSCP.Algum() || w.ParticipantePJPF != 0 || !w.FiltroIndOper.empty()))
    throw EUsoComando("As trocas de conta, natureza da base de crédito, natureza da receita, moeda, tipo de centro de "
                      "custo e tipo de participante e o filtro de indicador da operação são só de demais documentos "
                      "(a SCP, também dos lançamentos e das reduções Z; a moeda, também dos lançamentos; a natureza da base de "
                      "crédito, também das entradas e saídas).");
  if (prTipo == tltReducaoZ && (!w.FiltroProduto.empty() || !w.FiltroNCM.empty()))
    throw EUsoComando("Os filtros de produto e NCM não são das reduções Z.");
  return w;
}

// The pairs of the readings' registers (Redução Z), by option.
struct TParLeitura {
  const char* Opcao;
  TParTroca TTrocaGlobalReducaoZMGR::*Campo;
  const char* Ajuda;
};
const TParLeitura cParesLeitura[] = {
    {"--produto-c425", &TTrocaGlobalReducaoZMGR::FProdutoC425, "Reduções Z: produto dos totais de itens (C425) DE:PARA"},
    {"--cst-pis-c425", &TTrocaGlobalReducaoZMGR::FCSTPISC425, "Reduções Z: código do CST do PIS do C425 DE:PARA"},
    {"--cst-cofins-c425", &TTrocaGlobalReducaoZMGR::FCSTCOFINSC425, "Reduções Z: código do CST da COFINS do C425 DE:PARA"},
    {"--natureza-receita-c425", &TTrocaGlobalReducaoZMGR::FNatRecC425, "Reduções Z: natureza da receita do C425 DE:PARA"},
    {"--modelo-c460", &TTrocaGlobalReducaoZMGR::FDocFisC460, "Reduções Z: modelo dos documentos do ECF (C460) DE:PARA"},
    {"--produto-c470", &TTrocaGlobalReducaoZMGR::FProdutoC470, "Reduções Z: produto dos itens dos documentos (C470) DE:PARA"},
    {"--cst-pis-c470", &TTrocaGlobalReducaoZMGR::FCSTPISC470, "Reduções Z: código do CST do PIS do C470 DE:PARA"},
    {"--cst-cofins-c470", &TTrocaGlobalReducaoZMGR::FCSTCOFINSC470, "Reduções Z: código do CST da COFINS do C470 DE:PARA"},
    {"--cst-icms-c470", &TTrocaGlobalReducaoZMGR::FCSTICMSC470, "Reduções Z: código do CST do ICMS do C470 DE:PARA"},
    {"--natureza-receita-c470", &TTrocaGlobalReducaoZMGR::FNatRecC470, "Reduções Z: natureza da receita do C470 DE:PARA"},
    {"--cst-icms-c490", &TTrocaGlobalReducaoZMGR::FCSTICMSC490, "Reduções Z: código do CST do ICMS dos registros C490 DE:PARA"},
    {"--observacao-c490", &TTrocaGlobalReducaoZMGR::FObsC490, "Reduções Z: observação dos registros C490 DE:PARA"},
    {"--natureza-receita-f500-leitura", &TTrocaGlobalReducaoZMGR::FNatRecF500, "Reduções Z: natureza da receita do F500 DE:PARA"},
    {"--cst-pis-f500", &TTrocaGlobalReducaoZMGR::FCSTPISF500, "Reduções Z: código do CST do PIS do F500 DE:PARA"},
    {"--cst-cofins-f500", &TTrocaGlobalReducaoZMGR::FCSTCOFINSF500, "Reduções Z: código do CST da COFINS do F500 DE:PARA"},
};

// The options only the inventory and the product runs take, and those they refuse.
const char* const cOpcoesInventario[] = {"--cst-icms", "--posse", "--conta", "--conta-tipo", "--participante",
                                         "--filtro-produto", "--filtro-posse", "--filtro-participante"};
const char* const cOpcoesProdutos[] = {"--ncm", "--excecao-ncm", "--unidade", "--genero", "--tipo-item",
                                       "--aliquota-icms", "--cst-icms", "--filtro-produto", "--filtro-ncm",
                                       "--filtro-descricao", "--sim"};

void SoOpcoes(const TValoresOpcoes& prOpcoes, const std::vector<std::string>& prAceitas, const char* prTipo) {
  for (const auto& [wNome, wValor] : prOpcoes) {
    (void)wValor;
    bool wAceita = wNome == "--empresa" || wNome == "--inicio" || wNome == "--fim" || wNome == "--tipo" ||
                   wNome == "--banco";
    for (const auto& a : prAceitas) wAceita = wAceita || a == wNome;
    if (!wAceita) throw EUsoComando("A opção " + wNome + " não é da troca " + prTipo + ".");
  }
}

int Inteiro(const TValoresOpcoes& prOpcoes, const char* prOpcao) { return Numero(prOpcoes, prOpcao, 0); }

// The inventory rows of the period's references.
int ExecutaInventario(const TValoresOpcoes& prOpcoes, const std::vector<int>& prEmpresas, TDateTime prIni,
                      TDateTime prFim) {
  SoOpcoes(prOpcoes, {std::begin(cOpcoesInventario), std::end(cOpcoesInventario)}, "de inventário");
  const TParTroca wCST = LePar(prOpcoes, "--cst-icms", true, 3);
  const TParTroca wPosse = LePar(prOpcoes, "--posse", true, 2);
  const TParTroca wConta = LePar(prOpcoes, "--conta", true, 9);
  const TParTroca wTer = LePar(prOpcoes, "--participante", true, 9);
  const std::string t = LowerCase(Texto(prOpcoes, "--conta-tipo", 12));
  TContaInventarioTroca wTipoConta = TContaInventarioTroca::PlanoEmpresa;
  if (t == "referencial") wTipoConta = TContaInventarioTroca::Referencial;
  else if (t == "propria" || t == "própria") wTipoConta = TContaInventarioTroca::Propria;
  else if (!t.empty() && t != "plano")
    throw EUsoComando("Valor de --conta-tipo inválido: \"" + prOpcoes.at("--conta-tipo") + "\" (plano, referencial ou propria).");
  int a = 0, m = 0, d = 0;
  DecodeDate(prIni, a, m, d);
  const int wRefIni = a * 100 + m;
  DecodeDate(prFim, a, m, d);
  const int wRefFim = a * 100 + m;
  const TConexaoComando wConexao(prOpcoes, prEmpresas, "nada foi trocado.");
  int wSaida = 0;
  for (int wEmp : prEmpresas) {
    TComponent wDono(nullptr);
    auto* i = new TTrocaGlobalLancamentoInventarioMGR(&wDono);
    i->FEmpresa = wEmp;
    i->FREFINVINI = wRefIni;
    i->FREFINVFIN = wRefFim;
    i->FCODPROD = Inteiro(prOpcoes, "--filtro-produto");
    i->FCODPOSSE = Inteiro(prOpcoes, "--filtro-posse");
    i->FCODTER = Inteiro(prOpcoes, "--filtro-participante");
    i->FTipoConta = wTipoConta;
    i->FCSTICMS = wCST;
    i->FPosse = wPosse;
    i->FConta = wConta;
    i->FParticipante = wTer;
    const bool wOk = i->Execute();
    (wOk ? std::cout : std::cerr) << "troca-global: empresa " << wEmp << ": linhas de inventário selecionadas: "
                                  << i->GetQtdTrocados() << "; "
                                  << TextoBancoUmaLinha(StringReplace(i->GetMensagem(), "\r", " ", {rfReplaceAll})) << "\n";
    if (!wOk) wSaida = cSaidaErro;
  }
  MarcaTrabalhoConcluido();
  return wSaida;
}

// The product registry of each company.
int ExecutaProdutos(const TValoresOpcoes& prOpcoes, const std::vector<int>& prEmpresas) {
  SoOpcoes(prOpcoes, {std::begin(cOpcoesProdutos), std::end(cOpcoesProdutos)}, "de produtos");
  auto wInt = [&](const char* prOpcao) {
    const TParTroca p = LePar(prOpcoes, prOpcao, true, 9);
    return TDePara<int>{Trim(p.De).empty() ? 0 : std::stoi(p.De), Trim(p.Para).empty() ? 0 : std::stoi(p.Para), {}, {}};
  };
  TDePara<Currency> wAliq;
  if (prOpcoes.count("--aliquota-icms")) {
    const std::string& v = prOpcoes.at("--aliquota-icms");
    const size_t p = v.find(':');
    Currency d, q;
    if (p == std::string::npos || !Currency::TryParse(Trim(v.substr(0, p)).empty() ? "0" : Trim(v.substr(0, p)), d) ||
        !Currency::TryParse(Trim(v.substr(p + 1)), q))
      throw EUsoComando("Valor de --aliquota-icms inválido: \"" + v + "\" (DE:PARA, por exemplo 18:12,5).");
    wAliq = {d, q, {}, {}};
  }
  const TConexaoComando wConexao(prOpcoes, prEmpresas, "nada foi trocado.");
  TRespostasTroca wRespostas(LeSimNao(prOpcoes, "--sim", false));
  const bool wDesassistido = TAmbiente::GetDesassistido();
  TAmbiente::SetDesassistido(false);
  TInstalaRespondedor wInstala(wRespostas);
  struct TVolta {
    bool F;
    ~TVolta() { TAmbiente::SetDesassistido(F); }
  } wVolta{wDesassistido};
  int wSaida = 0;
  for (int wEmp : prEmpresas) {
    TComponent wDono(nullptr);
    auto* t = new TTrocaGlobalCadastroProdutosMGR(&wDono);
    t->SetCODEMP(wEmp);
    auto& a = t->GetAcoes();
    a.DadosGerais.NCM = wInt("--ncm");
    a.DadosGerais.Excecao = wInt("--excecao-ncm");
    a.DadosGerais.CodUniMed = wInt("--unidade");
    a.Sped.CodGen = wInt("--genero");
    a.Sped.CodSer = wInt("--tipo-item");
    a.Parametros.ICMS.CodCST = wInt("--cst-icms");
    a.Parametros.ICMS.Aliquota = wAliq;
    auto& f = t->GetFiltro();
    f.CodProd = Inteiro(prOpcoes, "--filtro-produto");
    f.CodNCMProd = Inteiro(prOpcoes, "--filtro-ncm");
    f.DescProd = Texto(prOpcoes, "--filtro-descricao", 250);
    const bool wOk = t->Execute();
    (wOk ? std::cout : std::cerr) << "troca-global: empresa " << wEmp << ": produtos: "
                                  << TextoBancoUmaLinha(StringReplace(t->GetMensagem(), "\r", " ", {rfReplaceAll})) << "\n";
    if (!wOk) wSaida = cSaidaErro;
  }
  MarcaTrabalhoConcluido();
  return wSaida;
}

int Executa(const TValoresOpcoes& prOpcoes) {
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const std::string wTipoTexto = LowerCase(Trim(prOpcoes.at("--tipo")));
  if (wTipoTexto == "produtos") return ExecutaProdutos(prOpcoes, wEmpresas);
  if (!prOpcoes.count("--inicio") || !prOpcoes.count("--fim"))
    throw EUsoComando("Informe o período: --inicio e --fim (só a troca de produtos não tem período).");
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"));
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"));
  if (wFim < wIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
  if (wTipoTexto == "inventario" || wTipoTexto == "inventário") return ExecutaInventario(prOpcoes, wEmpresas, wIni, wFim);
  TTipoLancamentoYKTroca wTipo = tltNenhum;
  if (wTipoTexto == "entradas") wTipo = tltEntrada;
  else if (wTipoTexto == "saidas" || wTipoTexto == "saídas") wTipo = tltSaida;
  else if (wTipoTexto == "servicos-emitidos" || wTipoTexto == "serviços-emitidos") wTipo = tltServicoEmitido;
  else if (wTipoTexto == "servicos-recebidos" || wTipoTexto == "serviços-recebidos") wTipo = tltServicoRecebido;
  else if (wTipoTexto == "demais-documentos-aqui") wTipo = tltDemDocOpAqui;
  else if (wTipoTexto == "demais-documentos-recebidos") wTipo = tltDemDocOpRec;
  else if (wTipoTexto == "reducao-z" || wTipoTexto == "redução-z") wTipo = tltReducaoZ;
  else
    throw EUsoComando("Valor de --tipo inválido: \"" + prOpcoes.at("--tipo") +
                      "\" (entradas, saidas, servicos-emitidos, servicos-recebidos, demais-documentos-aqui, "
                      "demais-documentos-recebidos, reducao-z, inventario ou produtos).");
  const bool wLeitura = wTipo == tltReducaoZ;
  const bool wDemais = wTipo == tltDemDocOpAqui || wTipo == tltDemDocOpRec;

  TParTroca wNatureza = LePar(prOpcoes, "--natureza", true, 7);
  wNatureza = {Natureza("--natureza", wNatureza.De), Natureza("--natureza", wNatureza.Para)};
  const TParTroca wEspecie = LePar(prOpcoes, "--especie", false, 10);
  const TParTroca wSerie = LePar(prOpcoes, "--serie", false, 5);
  const TParTroca wSubSerie = LePar(prOpcoes, "--subserie", false, 5);
  const TParTroca wSituacao = LePar(prOpcoes, "--situacao", true, 2);
  const TParTroca wParticipante = LePar(prOpcoes, "--participante", true, 9);
  const TParTroca wCSTPIS = LePar(prOpcoes, "--cst-pis", true, 2);
  const TParTroca wCSTCOFINS = LePar(prOpcoes, "--cst-cofins", true, 2);
  // The product code of goods is a number; of services, a text.
  const TParTroca wProduto = LePar(prOpcoes, "--produto", wTipo == tltEntrada || wTipo == tltSaida || wDemais, 60);
  if (wSituacao.Pedido() && (wSituacao.De.empty() || wSituacao.Para.empty()))
    throw EUsoComando("Valor de --situacao inválido: \"" + prOpcoes.at("--situacao") + "\" (as duas situações).");
  const TParesMercadorias wMercadorias = LeParesMercadorias(prOpcoes, wTipo);
  const TParesServicos wServicos = LeParesServicos(prOpcoes, wTipo);
  const TParesSaidas wSaidas = LeParesSaidas(prOpcoes, wTipo);
  const TParesComuns wComuns = LeParesComuns(prOpcoes, wTipo);
  const TParesDemais wDemaisPares = LeParesDemais(prOpcoes, wTipo);
  std::vector<TParTroca> wParesLeitura;
  bool wAlgumaLeitura = false;
  for (const TParLeitura& l : cParesLeitura) {
    wParesLeitura.push_back(LePar(prOpcoes, l.Opcao, true, 9));
    wAlgumaLeitura = wAlgumaLeitura || wParesLeitura.back().Pedido();
  }
  if (wAlgumaLeitura && !wLeitura)
    throw EUsoComando("As trocas dos registros C425, C460, C470, C490 e F500 das leituras são só de reduções Z.");
  if (wLeitura) {
    TParesDemais wSemSCP = wDemaisPares;
    wSemSCP.SCP = {};
    // The lines carry the payment condition.
    TParesComuns wSemPagamento = wComuns;
    wSemPagamento.Pagamento = {};
    bool wOutras = wMercadorias.Algum() || wSaidas.Algum() || wSemPagamento.Algum() || wServicos.Algum() ||
                   wSemSCP.Algum() || wSemSCP.ParticipantePJPF != 0;
    for (const TParTroca* p : std::initializer_list<const TParTroca*>{&wEspecie, &wSerie, &wSubSerie, &wSituacao, &wCSTPIS,
                                                                      &wCSTCOFINS, &wProduto})
      wOutras = wOutras || p->Pedido();
    for (const char* o : {"--filtro-especie", "--filtro-serie", "--sem-serie", "--filtro-situacao", "--filtro-modelo",
                          "--filtro-equipamento-sat"})
      wOutras = wOutras || prOpcoes.count(o) > 0;
    if (wOutras)
      throw EUsoComando("Nas reduções Z a troca é da natureza (CFOP) das linhas, dos itens e do C490, do participante, "
                        "da condição de pagamento e da SCP das linhas e dos registros C425, C460, C470, C490 e F500.");
    if (wNatureza.Pedido() && (wNatureza.De.empty() || wNatureza.Para.empty()))
      throw EUsoComando("Valor de --natureza inválido: \"" + prOpcoes.at("--natureza") + "\" (as duas naturezas).");
  }
  if (wDemais) {
    TParesComuns wSoRetencoes = wComuns;
    wSoRetencoes.ReceitaPIS = wSoRetencoes.ReceitaCOFINS = wSoRetencoes.ReceitaCSLL = wSoRetencoes.NaturezaRetencao = {};
    wSoRetencoes.Pagamento = {};
    wSoRetencoes.Imovel = wSoRetencoes.ContaBancaria = wSoRetencoes.TipoLancamento = wSoRetencoes.TipoMovimento = {};
    bool wOutras = wMercadorias.Algum() || wSaidas.Algum() || wSoRetencoes.Algum() || wDemaisPares.Deducoes();
    for (const TParTroca* p : std::initializer_list<const TParTroca*>{&wNatureza, &wEspecie, &wSerie, &wSubSerie, &wSituacao})
      wOutras = wOutras || p->Pedido();
    for (const char* o : {"--filtro-natureza", "--filtro-especie", "--filtro-serie", "--sem-serie", "--filtro-situacao",
                          "--filtro-modelo", "--filtro-equipamento-sat"})
      wOutras = wOutras || prOpcoes.count(o) > 0;
    if (wOutras)
      throw EUsoComando("Nos demais documentos a troca é de participante, produto, CST do PIS e da COFINS, códigos de "
                        "receita do PIS, da COFINS, da CSLL e do IR, natureza da retenção, origem do crédito, conta, "
                        "naturezas, moeda, condição de pagamento, tipo de centro de custo, SCP e dados de produtor "
                        "rural.");
  }
  for (const char* o : {"--filtro-documento-inicial", "--filtro-documento-final"})
    if (Texto(prOpcoes, o, 15).find_first_not_of("0123456789") != std::string::npos)
      throw EUsoComando(std::string("Valor de ") + o + " inválido: \"" + prOpcoes.at(o) + "\" (só dígitos).");
  bool wAlguma = wMercadorias.Algum() || wServicos.Algum() || wComuns.Algum() || wSaidas.Algum() || wDemaisPares.Algum() ||
                 wAlgumaLeitura;
  for (const TParTroca* p : std::initializer_list<const TParTroca*>{&wNatureza, &wEspecie, &wSerie, &wSubSerie, &wSituacao, &wParticipante, &wCSTPIS, &wCSTCOFINS, &wProduto})
    wAlguma = wAlguma || p->Pedido();
  if (!wAlguma) throw EUsoComando("Nenhuma troca pedida (DE e PARA iguais ou nenhuma opção de troca).");
  const std::string wFiltroNatureza = Natureza("--filtro-natureza", Texto(prOpcoes, "--filtro-natureza", 7));
  if (wFiltroNatureza.find_first_not_of("0123456789") != std::string::npos)
    throw EUsoComando("Valor de --filtro-natureza inválido: \"" + wFiltroNatureza + "\".");
  const bool wSemSerie = LeSimNao(prOpcoes, "--sem-serie", false);
  const std::string wFiltroSerie = Texto(prOpcoes, "--filtro-serie", 5);
  if (wSemSerie && !wFiltroSerie.empty()) throw EUsoComando("Use --filtro-serie ou --sem-serie, não os dois.");

  const TConexaoComando wConexao(prOpcoes, wEmpresas, "nada foi trocado.");

  // The questions of the run go to the terminal (or take the answer of --sim).
  TRespostasTroca wRespostas(LeSimNao(prOpcoes, "--sim", false));
  const bool wDesassistido = TAmbiente::GetDesassistido();
  TAmbiente::SetDesassistido(false);
  TInstalaRespondedor wInstala(wRespostas);
  struct TVolta {
    bool F;
    ~TVolta() { TAmbiente::SetDesassistido(F); }
  } wVolta{wDesassistido};
  int wAno = 0, wMes = 0, wDia = 0;
  DecodeDate(wFim, wAno, wMes, wDia);
  TAmbiente::SetReferenciaAtual(wAno * 100 + wMes);

  int wSaida = 0;
  std::vector<int> wFeitas;
  TComponent wDono(nullptr);
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr));
  wStatus->setProcessCaption("Troca global");
  for (int wEmp : wEmpresas) {
    TTroca_Global_lancamento_Padrao_YKMGR* r = nullptr;
    TTrocaGlobalLancamentoEntSaiSerMGR* t = nullptr;
    if (wLeitura) {
      auto* z = TTrocaGlobalReducaoZMGR::CreateMgr(&wDono);
      z->FCFOP = wNatureza;
      z->FCODNAT = wFiltroNatureza;
      z->FSCP = wDemaisPares.SCP;
      for (size_t i = 0; i < std::size(cParesLeitura); ++i) z->*(cParesLeitura[i].Campo) = wParesLeitura[i];
      r = z;
    } else if (wDemais) {
      auto* d = TTrocaGlobalDemaisDocumentosMGR::CreateMgr(&wDono, wTipo);
      d->FConta = wDemaisPares.Conta;
      d->FCodRecIR = wServicos.CodRecIR;
      d->FNatBCCred = wDemaisPares.NatBCCred;
      d->FIndOrigCred = wServicos.OrigemCredito;
      d->FCodNatRec = wDemaisPares.NatRec;
      d->FMoeda = wDemaisPares.Moeda;
      d->FCSTPISF100 = wCSTPIS;
      d->FCSTCOFINSF100 = wCSTCOFINS;
      d->FTipoCC = wDemaisPares.TipoCC;
      d->FProdutoF100 = wProduto;
      d->FSCP = wDemaisPares.SCP;
      d->FParticipantePJPF = wDemaisPares.ParticipantePJPF;
      d->FIND_OPER = wDemaisPares.FiltroIndOper;
      d->FCODPROD = wDemaisPares.FiltroProduto;
      d->FNCMPROD = wDemaisPares.FiltroNCM;
      r = d;
    } else if (wTipo == tltEntrada || wTipo == tltSaida) {
      TTrocaGlobalLancamentoEntSaiMGR* m = nullptr;
      if (wTipo == tltEntrada) {
        auto* e = TTrocaGlobalEntradaMGR::CreateMgr(&wDono);
        e->FDataEntradaPara = wMercadorias.DataEntrada;
        e->FDadosES.FFUNDAP = wMercadorias.FUNDAP;
        e->FCSTPISNF = wMercadorias.CSTPISC500;
        e->FCSTCOFINSNF = wMercadorias.CSTCOFINSC500;
        e->FTipo2134 = wMercadorias.Tipo2134;
        m = e;
      } else {
        auto* s = TTrocaGlobalSaidaMGR::CreateMgr(&wDono);
        s->FEquipamentoSAT = wSaidas.FiltroEquipamentoSAT;
        s->FEquipamentoSATPar = wSaidas.EquipamentoSAT;
        s->FNatRecF500 = wSaidas.NatRecF500;
        s->FCodigoD400 = wSaidas.CodigoD400;
        s->FCSTPISD400 = wSaidas.CSTPISD400;
        s->FCSTCOFINSD400 = wSaidas.CSTCOFINSD400;
        s->FNatRecD400 = wSaidas.NatRecD400;
        s->FContaD400 = wSaidas.ContaD400;
        s->FAtividadeCPRB = wSaidas.AtividadeCPRB;
        if (wMercadorias.FUNDAP.Pedido() || wSaidas.TipoEnergia.Pedido()) {
          auto& d = s->InicializaDadosES();
          d.FFUNDAP = wMercadorias.FUNDAP;
          d.FTIPOENERGIA = wSaidas.TipoEnergia;
        }
        m = s;
      }
      m->FModeloPar = wMercadorias.Modelo;
      m->FMODELO = wMercadorias.FiltroModelo;
      m->FEmitente = wMercadorias.Emitente;
      m->FConsuFinal = wMercadorias.ConsuFinal;
      m->FOpInterna = wMercadorias.OpInterna;
      m->FFreteNFe = wMercadorias.FreteNFe;
      m->FFreteCTe = wMercadorias.FreteCTe;
      m->FCSTICMSItem = wMercadorias.CSTICMSItem;
      m->FCSTICMSProduto = wMercadorias.CSTICMS;
      m->FCSTIPIProduto = wMercadorias.CSTIPI;
      m->FMovFisico = wMercadorias.MovFisico;
      m->FBeneficioFiscal = wMercadorias.Beneficio;
      m->FNaturezaFrete = wMercadorias.NaturezaFrete;
      m->FCSTPISD100 = wMercadorias.CSTPISD100;
      m->FCSTCOFINSD100 = wMercadorias.CSTCOFINSD100;
      m->FContaD100 = wMercadorias.ContaD100;
      m->FContaProduto = wMercadorias.ContaProduto;
      m->FNaturezaBCNotas = wDemaisPares.NatBCCred;
      t = m;
    } else {
      auto* v = TTrocaGlobalServicoMGR::CreateMgr(&wDono, wTipo);
      v->FModeloPar = wMercadorias.Modelo;
      v->FCidade = wServicos.Cidade;
      v->FAtividade = wServicos.Atividade;
      v->FCodRecIR = wServicos.CodRecIR;
      v->FOrigemCredito = wServicos.OrigemCredito;
      if (wServicos.BHNatureza.Pedido() || wServicos.BHModelo.Pedido() || wServicos.BHRecolhimento.Pedido()) {
        auto& bh = v->InicializaISSBeloHorizonte();
        bh.CODTPNE = wServicos.BHNatureza;
        bh.CODMOD = wServicos.BHModelo;
        bh.TipoRecISSQN = wServicos.BHRecolhimento;
      }
      if (wServicos.ContagemRecolhimento.Pedido()) v->InicializaISSContagem().CODTPREC = wServicos.ContagemRecolhimento;
      if (wServicos.RecifeTributacao.Pedido()) v->InicializaISSRecife().CODTPTRIB = wServicos.RecifeTributacao;
      t = v;
    }
    if (t) {
    t->FCFOP = wNatureza;
    t->FEspecie = wEspecie;
    t->FSerie = wSerie;
    t->FSubSerie = wSubSerie;
    t->FSituacao = wSituacao;
    t->FCSTPIS = wCSTPIS;
    t->FCSTCOFINS = wCSTCOFINS;
    t->FProduto = wProduto;
    t->FCODNAT = wFiltroNatureza;
    t->FESPECIE = Texto(prOpcoes, "--filtro-especie", 10);
    t->FSERIE = wFiltroSerie;
    t->FCheckSerie = wSemSerie;
    t->FCODSITNFFiltro = Numero(prOpcoes, "--filtro-situacao", -1);
    t->FSCP = wDemaisPares.SCP;
    t->FMoeda = wDemaisPares.Moeda;
    t->FIndicadorObra = wDemaisPares.IndicadorObra;
    t->FCNO = wDemaisPares.CNO;
    t->FTipoServicoINSS = wDemaisPares.TipoServicoINSS;
    t->FIncidenciaCPRB = wDemaisPares.IncidenciaCPRB;
    t->FEmpreendimento = wDemaisPares.Empreendimento;
    t->FObservacao = wDemaisPares.Observacao;
    t->FCODPRODFiltro = wDemaisPares.FiltroProduto;
    t->FNCMPRODFiltro = wDemaisPares.FiltroNCM;
    t->FCentroCustos = wDemaisPares.FiltroCentroCusto;
    t->FCODTPCC = wDemaisPares.FiltroTipoCC;
      r = t;
    }
    r->SetEmpresa(wEmp);
    r->SetDataIni(wIni);
    r->SetDataFim(wFim);
    r->SetStatus(wStatus.get());
    r->FParticipante = wParticipante;
    r->FCODTERFiltro = Numero(prOpcoes, "--filtro-participante", 0);
    r->FPagamentoFiltro = Numero(prOpcoes, "--filtro-pagamento", -1);
    r->FNUMDOCINI = Texto(prOpcoes, "--filtro-documento-inicial", 15);
    r->FNUMDOCFIM = Texto(prOpcoes, "--filtro-documento-final", 15);
    wComuns.Aplica(*r);
    wStatus->setPrimaryStatusLabel("Empresa: " + std::to_string(wEmp));
    bool wOk = false;
    try {
      wOk = r->Execute();
    } catch (const EInterrompido&) {
      if (wFeitas.empty()) throw;
      std::string w;
      for (int e : wFeitas) w += (w.empty() ? "" : ", ") + std::to_string(e);
      throw EInterrompido("a troca das empresas " + w + " foi gravada; nada mais foi gravado.");
    }
    if (wOk) wFeitas.push_back(wEmp);
    const std::string wMsg = TextoBancoUmaLinha(StringReplace(r->GetMensagem(), "\r", " ", {rfReplaceAll}));
    (wOk ? std::cout : std::cerr) << "troca-global: empresa " << wEmp << ": lançamentos selecionados: "
                                  << r->GetQtdSelecionados() << "; " << wMsg << "\n";
    if (!wOk) {
      wSaida = cSaidaErro;
      for (const auto& i : r->GetInconsistencias()->Itens())
        std::cerr << "  " << StringReplace(i.FMensagem, "\r", " ", {rfReplaceAll}) << "\n";
    }
  }
  MarcaTrabalhoConcluido();
  return wSaida;
}

}  // namespace troca_global

TComando ComandoTrocaGlobal() {
  return {"troca-global",
          "Troca valores dos lançamentos gravados de um período (pares DE:PARA), com o histórico e a contabilização refeita",
          {{"--empresa", "Códigos das empresas: N ou N,N,...", true},
           {"--inicio", std::string("Primeiro dia do período (menos na troca de produtos): ") + cFormatoData},
           {"--fim", std::string("Último dia do período (menos na troca de produtos): ") + cFormatoData},
           {"--tipo", "entradas, saidas, servicos-emitidos, servicos-recebidos, demais-documentos-aqui, demais-documentos-recebidos, reducao-z, inventario ou produtos", true},
           {"--natureza", "Natureza de operação DE:PARA (CFOP 5102 ou código 5102000; DE vazio: a do filtro)"},
           {"--especie", "Espécie DE:PARA (DE vazio: os sem espécie)"},
           {"--serie", "Série DE:PARA (DE vazio: os sem série)"},
           {"--subserie", "Subsérie DE:PARA"},
           {"--situacao", "Situação do documento DE:PARA (códigos: 0 regular, 2 cancelado...)"},
           {"--participante", "Participante DE:PARA (códigos do cadastro; DE vazio: os sem participante)"},
           {"--produto", "Produto das linhas de produto DE:PARA (DE vazio: uma linha do produto para os itens sem linha)"},
           {"--cst-pis", "CST do PIS das linhas de produto DE:PARA (50, 70...)"},
           {"--cst-cofins", "CST da COFINS das linhas de produto DE:PARA"},
           {"--modelo", "Modelo do documento DE:PARA (55, 65, 57...)"},
           {"--cidade", "Serviços: cidade da prestação DE:PARA (códigos do cadastro)"},
           {"--atividade", "Serviços: atividade municipal dos itens DE:PARA (códigos do cadastro)"},
           {"--codigo-receita-ir", "Serviços: código de receita do IR dos itens DE:PARA"},
           {"--origem-credito", "Serviços: origem do crédito das linhas (A170) DE:PARA (0 ou 1; PARA vazio: nenhuma)"},
           {"--iss-bh-natureza", "Serviços: ISS de Belo Horizonte, natureza da operação DE:PARA"},
           {"--iss-bh-modelo", "Serviços: ISS de Belo Horizonte, modelo DE:PARA"},
           {"--iss-bh-recolhimento", "Serviços: ISS de Belo Horizonte, tipo de recolhimento DE:PARA (DE vazio: nenhum)"},
           {"--iss-contagem-recolhimento", "Serviços: ISS de Contagem, tipo de recolhimento DE:PARA (0: nenhum)"},
           {"--iss-recife-tributacao", "Serviços: ISS do Recife, tipo de tributação DE:PARA (DE vazio: nenhum)"},
           {"--emitente", "Entradas e saídas: emitente DE:PARA (0 emissão própria, 1 terceiros)"},
           {"--consumidor-final", "Entradas e saídas: consumidor final DE:PARA (DE vazio: os sem indicador)"},
           {"--operacao-interna", "Entradas e saídas: operação interna DE:PARA (sim|não; DE vazio: não)"},
           {"--frete-nfe", "Entradas e saídas: indicador de frete da NF-e (C100) DE:PARA (DE vazio: os sem indicador)"},
           {"--frete-cte", "Entradas e saídas: indicador de frete do CT-e (D100) DE:PARA (DE vazio: os sem indicador)"},
           {"--conta-d100", "Entradas e saídas: conta dos registros D100, D500, C500 e C300/C350 DE:PARA (DE vazio: os sem conta)"},
           {"--conta-produto", "Entradas e saídas: conta das linhas de produto DE:PARA (DE vazio: as sem conta)"},
           {"--cst-icms-item", "Entradas e saídas: CST do ICMS dos itens DE:PARA (40, 00...)"},
           {"--cst-icms", "Entradas e saídas: CST do ICMS das linhas de produto DE:PARA"},
           {"--cst-ipi", "Entradas e saídas: CST do IPI das linhas de produto DE:PARA"},
           {"--natureza-frete", "Entradas e saídas: natureza do frete do registro D100 DE:PARA (DE vazio: os sem natureza)"},
           {"--cst-pis-d100", "Entradas e saídas: CST do PIS dos registros D100 e D500 DE:PARA (PARA vazio tira)"},
           {"--cst-cofins-d100", "Entradas e saídas: CST da COFINS dos registros D100 e D500 DE:PARA (PARA vazio tira)"},
           {"--movimento-fisico", "Entradas e saídas: movimento físico das linhas de produto DE:PARA (sim|não)"},
           {"--beneficio-fiscal", "Entradas e saídas: código do benefício fiscal das linhas de produto DE:PARA (PARA vazio tira)"},
           {"--fundap", "Entradas e saídas: FUNDAP DE:PARA (sim|não; DE vazio: os sem valor)"},
           {"--equipamento-sat", "Saídas: equipamento SAT dos cupons (modelo 59) DE:PARA (DE vazio: os sem equipamento)"},
           {"--filtro-equipamento-sat", "Saídas: só os lançamentos deste equipamento SAT (código)"},
           {"--natureza-receita-f500", "Saídas: natureza da receita dos registros F500 DE:PARA (os CST seguem --cst-pis e --cst-cofins)"},
           {"--codigo-d400", "Saídas: código do resumo D400 (modelos 13 a 16) DE:PARA (DE vazio: também cria o resumo que falta)"},
           {"--cst-pis-d400", "Saídas: CST do PIS do D400 DE:PARA"},
           {"--cst-cofins-d400", "Saídas: CST da COFINS do D400 DE:PARA"},
           {"--natureza-receita-d400", "Saídas: natureza da receita do D400 DE:PARA"},
           {"--conta-d400", "Saídas: conta do D400 DE:PARA (com o plano de contas da empresa)"},
           {"--atividade-cprb", "Saídas: atividade da CPRB dos itens DE:PARA (DE vazio: também os itens sem atividade; PARA vazio: nenhuma)"},
           {"--tipo-energia", "Saídas: tipo de energia DE:PARA (DE vazio: os sem tipo)"},
           {"--cst-pis-c500", "Entradas: CST do PIS do registro C500 (modelos 6, 28 e 29) DE:PARA"},
           {"--cst-cofins-c500", "Entradas: CST da COFINS do registro C500 DE:PARA"},
           {"--tipo-2134", "Entradas: tipo 2134 das linhas de produto DE:PARA (DE vazio: os sem tipo)"},
           {"--data-entrada", std::string("Entradas: nova data de entrada dos emitidos até ela: ") + cFormatoData},
           {"--filtro-modelo", "Só os lançamentos deste modelo"},
           {"--filtro-natureza", "Só os lançamentos com um item desta natureza"},
           {"--filtro-especie", "Só os lançamentos desta espécie"},
           {"--filtro-serie", "Só os lançamentos desta série"},
           {"--sem-serie", "Só os lançamentos sem série: sim|não"},
           {"--filtro-situacao", "Só os lançamentos desta situação"},
           {"--filtro-participante", "Só os lançamentos deste participante (código)"},
           {"--condicao", "O mesmo que --pagamento"},
           {"--pagamento", "Condição de pagamento DE:PARA (0 à vista, 1 a prazo, 2 outros; as parcelas dos que deixam de ser a prazo são excluídas)"},
           {"--natureza-retencao", "Saídas, serviços e demais documentos: natureza da retenção DE:PARA (DE vazio: os sem natureza; PARA vazio: nenhuma)"},
           {"--receita-pis", "Código de receita do PIS retido DE:PARA (DE vazio: os sem código, que ganham a linha de retenção)"},
           {"--receita-cofins", "Código de receita da COFINS retida DE:PARA"},
           {"--receita-csll", "Código de receita da CSLL retida DE:PARA"},
           {"--receita-inss", "Saídas e serviços: código de receita do INSS retido DE:PARA"},
           {"--natureza-rendimento-pis", "Natureza de rendimento do PIS retido DE:PARA (só os lançamentos da vigência da nova)"},
           {"--natureza-rendimento-cofins", "Natureza de rendimento da COFINS retida DE:PARA"},
           {"--natureza-rendimento-csll", "Natureza de rendimento da CSLL retida DE:PARA"},
           {"--natureza-rendimento-irrf", "Natureza de rendimento do IRRF DE:PARA (nos serviços, a dos itens)"},
           {"--imovel-rural", "Produtor rural: imóvel rural DE:PARA (só os lançamentos que não são a prazo)"},
           {"--tipo-lancamento-pr", "Produtor rural: tipo de lançamento DE:PARA (DE ou PARA vazio: nenhum)"},
           {"--tipo-movimento-pr", "Produtor rural: tipo de movimento DE:PARA (DE ou PARA vazio: nenhum)"},
           {"--conta-bancaria-pr", "Produtor rural: conta bancária DE:PARA"},
           {"--filtro-pagamento", "Só os lançamentos desta condição de pagamento (0, 1 ou 2)"},
           {"--filtro-documento-inicial", "Só os lançamentos de número a partir deste"},
           {"--filtro-documento-final", "Só os lançamentos de número até este"},
           {"--conta", "Demais documentos: conta DE:PARA (com o plano de contas da empresa; DE vazio: os sem conta)"},
           {"--natureza-base-credito", "Entradas, saídas e demais documentos: natureza da base de crédito DE:PARA (D100, D500 e C500 das entradas; D100 e linhas de produto das saídas)"},
           {"--natureza-receita", "Demais documentos: natureza da receita DE:PARA"},
           {"--moeda", "Moeda dos lançamentos e dos demais documentos a prazo DE:PARA (PARA 0: nenhuma troca)"},
           {"--tipo-centro-custo", "Demais documentos: tipo de centro de custo DE:PARA"},
           {"--scp", "SCP DE:PARA dos itens, dos demais documentos e das linhas das reduções Z (PARA vazio tira a SCP)"},
           {"--indicador-obra", "Deduções do INSS retido de pessoa jurídica: indicador de obra DE:PARA (0, 1 ou 2; 3 ou vazio: nenhum)"},
           {"--cno", "Deduções do INSS retido de pessoa jurídica: CNO DE:PARA"},
           {"--tipo-servico-inss", "Deduções do INSS retido de pessoa jurídica: tipo de serviço DE:PARA (PARA vazio: nenhum)"},
           {"--incidencia-cprb", "Deduções do INSS retido de pessoa jurídica: incidência da CPRB DE:PARA (0 ou 1; 2 ou vazio: nenhuma)"},
           {"--empreendimento", "Empreendimento dos lançamentos DE:PARA (DE vazio: os sem empreendimento; PARA vazio: nenhum)"},
           {"--observacao", "Observação cadastrada dos itens DE:PARA (DE vazio: os itens sem observação; PARA vazio: nenhuma; uma observação-modelo, com *, é preenchida item a item)"},
           {"--filtro-centro-custo", "Lançamentos e serviços: sem (só os itens sem centro de custo), com (só os que têm) ou o tipo de centro de custo que têm"},
           {"--participante-tipo", "Demais documentos: com --participante, todos (o DE), pj ou pf (todos os documentos de pessoa jurídica ou física)"},
           {"--filtro-indicador-operacao", "Demais documentos: só os deste tipo de operação"},
           {"--filtro-produto", "Linhas de produto (e demais documentos): só as deste produto"},
           {"--filtro-ncm", "Linhas de produto (e demais documentos): só as de produtos deste NCM (8 dígitos)"},
           {"--produto-c425", troca_global::cParesLeitura[0].Ajuda},
           {"--cst-pis-c425", troca_global::cParesLeitura[1].Ajuda},
           {"--cst-cofins-c425", troca_global::cParesLeitura[2].Ajuda},
           {"--natureza-receita-c425", troca_global::cParesLeitura[3].Ajuda},
           {"--modelo-c460", troca_global::cParesLeitura[4].Ajuda},
           {"--produto-c470", troca_global::cParesLeitura[5].Ajuda},
           {"--cst-pis-c470", troca_global::cParesLeitura[6].Ajuda},
           {"--cst-cofins-c470", troca_global::cParesLeitura[7].Ajuda},
           {"--cst-icms-c470", troca_global::cParesLeitura[8].Ajuda},
           {"--natureza-receita-c470", troca_global::cParesLeitura[9].Ajuda},
           {"--cst-icms-c490", troca_global::cParesLeitura[10].Ajuda},
           {"--observacao-c490", troca_global::cParesLeitura[11].Ajuda},
           {"--natureza-receita-f500-leitura", troca_global::cParesLeitura[12].Ajuda},
           {"--cst-pis-f500", troca_global::cParesLeitura[13].Ajuda},
           {"--cst-cofins-f500", troca_global::cParesLeitura[14].Ajuda},
           {"--posse", "Inventário: código da posse DE:PARA"},
           {"--conta-tipo", "Inventário: plano (o plano de contas da empresa), referencial ou propria (as contas do SPED)"},
           {"--filtro-posse", "Inventário: só as linhas desta posse"},
           {"--ncm", "Produtos: NCM DE:PARA (DE vazio: os sem NCM; tira as exceções que o NCM novo não tem, depois de perguntar)"},
           {"--excecao-ncm", "Produtos: exceção do NCM DE:PARA (PARA 0 tira a exceção)"},
           {"--unidade", "Produtos: unidade de medida DE:PARA"},
           {"--genero", "Produtos: gênero DE:PARA"},
           {"--tipo-item", "Produtos: tipo do item DE:PARA"},
           {"--aliquota-icms", "Produtos: alíquota do ICMS DE:PARA (18:12,5; PARA 0 só de uma alíquota)"},
           {"--filtro-descricao", "Produtos: só os de descrição com este texto"},
           {"--sim", "Responde sim às perguntas da troca", false, true},
           {"--banco", cDescricaoBanco}},
          &troca_global::Executa};
}

}  // namespace escrita::app
