// "escrita importar sintegra": the notes (registers 50 to 53, 61, 70, 71, 76, 77), their product lines (register 54),
// the cash-register readings (60), the inventory (74) and the product registry (75) of a
// Sintegra file of one company and period staged and confirmed as the review screen would, with a
// progress bar (Ctrl-C stores nothing), the findings one a line and the run's summary.

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sintegra/uImportacaoSintegraDBMgr.h"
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
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace importar_sintegra {

constexpr const char* cTelaRevisao = "TfrImportacaoSintegraTreeView";

// A finding that kept the file, a line or a document out of the run.
bool RecusadoSintegra(const std::string& prMensagem) {
  for (const char* t : {"não pertence a esta empresa", "Erro ao extrair dados", "Importação não confirmada",
                        "arquivado", "posterior ao fim", "Arquivo não encontrado", "não foram importadas.",
                        "a linha não foi importada."})
    if (prMensagem.find(t) != std::string::npos) return true;
  return false;
}

// The review screen answered by the confirmation without a screen while the object lives; a
// cancelled or interrupted run confirms nothing. prGravou tells that the confirmation wrote.
class TRevisaoSintegra {
public:
  TRevisaoSintegra(std::vector<std::string>* prRetidas, int64_t* prDocumentos, TfrStatusProcesso* prStatus, bool* prGravou) {
    TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_Sintegra_Treeview", prRetidas, prDocumentos);
    TPackagesUtil::RegistraTela(cTelaRevisao, [wConfirma, prStatus, prGravou](const TPedidoTela& prPedido) {
      if ((prStatus && prStatus->getCancel()) || PontoInterrupcao("confirmacao")) return;
      wConfirma(prPedido);
      *prGravou = true;
    });
  }
  ~TRevisaoSintegra() { TPackagesUtil::RemoveTela(cTelaRevisao); }
  TRevisaoSintegra(const TRevisaoSintegra&) = delete;
  TRevisaoSintegra& operator=(const TRevisaoSintegra&) = delete;
};

int Executa(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"));
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"));
  if (wIni.Value > wFim.Value) throw EUsoComando("O início do período é posterior ao fim.");
  const std::vector<std::string> wArquivos = ArgumentosDados(prOpcoes);
  if (wArquivos.size() != 1) throw EUsoComando("Informe um arquivo Sintegra.");
  int wCondicao = 0;
  if (prOpcoes.count("--condicao")) {
    const std::string c = LowerCase(Trim(prOpcoes.at("--condicao")));
    if (c == "vista") wCondicao = 0;
    else if (c == "prazo") wCondicao = 1;
    else throw EUsoComando("Valor de --condicao inválido: \"" + prOpcoes.at("--condicao") + "\" (vista ou prazo).");
  }

  TOpcoesRegistro61 wOpcoes61;
  auto wCodigo = [&](const char* prOpcao, int& prValor) {
    if (!prOpcoes.count(prOpcao)) return;
    const std::string t = Trim(prOpcoes.at(prOpcao));
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || !TryStrToInt(t, prValor) || prValor < 1)
      throw EUsoComando(std::string("Valor de ") + prOpcao + " inválido: \"" + prOpcoes.at(prOpcao) + "\".");
  };
  wCodigo("--participante-61", wOpcoes61.CodTer);
  wCodigo("--natureza-61", wOpcoes61.CodNat);
  // A CFOP stands for its nature.
  if (wOpcoes61.CodNat > 0 && wOpcoes61.CodNat < 10000) wOpcoes61.CodNat *= 1000;
  if (wOpcoes61.CodTer <= 0 || wOpcoes61.CodNat <= 0) {
    std::ifstream f(wArquivos.front(), std::ios::binary);
    for (std::string l; std::getline(f, l);)
      if (l.rfind("61", 0) == 0 && UpperCase(l.substr(0, 3)) != "61R")
        throw Exception("O arquivo tem notas de venda do registro 61: informe --participante-61 e --natureza-61 "
                        "(nada foi importado).");
  }

  // The readings of register 60: the natures of their per-CFOP lines (rates, exempt and not taxed; ST;
  // ISS), each needed when the file has a totaliser of its kind.
  const bool wReducoes = !prOpcoes.count("--sem-reducoes-z");
  TOpcoesRegistro60 wOpcoes60;
  wCodigo("--natureza-60", wOpcoes60.CodNat);
  wCodigo("--natureza-st-60", wOpcoes60.CodNatST);
  wCodigo("--natureza-iss-60", wOpcoes60.CodNatISS);
  for (int* n : {&wOpcoes60.CodNat, &wOpcoes60.CodNatST, &wOpcoes60.CodNatISS})
    if (*n > 0 && *n < 10000) *n *= 1000;
  if (prOpcoes.count("--condicao-60")) {
    const std::string c = LowerCase(Trim(prOpcoes.at("--condicao-60")));
    if (c == "vista") wOpcoes60.CondPgto = 0;
    else if (c == "prazo") wOpcoes60.CondPgto = 1;
    else throw EUsoComando("Valor de --condicao-60 inválido: \"" + prOpcoes.at("--condicao-60") + "\" (vista ou prazo).");
  }
  if (wReducoes) {
    bool wPrecisa = false, wPrecisaST = false, wPrecisaISS = false;
    std::ifstream f(wArquivos.front(), std::ios::binary);
    for (std::string l; std::getline(f, l);) {
      if (l.rfind("60", 0) != 0 || l.size() < 3) continue;
      const char t = static_cast<char>(std::toupper(static_cast<unsigned char>(l[2])));
      if (t != 'M' && t != 'A') continue;
      wPrecisa = true;
      if (t != 'A' || l.size() < 35) continue;
      const std::string c = UpperCase(Trim(l.substr(31, 4)));
      if (c == "F") wPrecisaST = true;
      if (c == "ISS") wPrecisaISS = true;
    }
    std::vector<std::string> wFaltam;
    if (wPrecisa && wOpcoes60.CodNat <= 0) wFaltam.push_back("--natureza-60");
    if (wPrecisaST && wOpcoes60.CodNatST <= 0) wFaltam.push_back("--natureza-st-60");
    if (wPrecisaISS && wOpcoes60.CodNatISS <= 0) wFaltam.push_back("--natureza-iss-60");
    if (!wFaltam.empty()) {
      std::string m;
      for (size_t i = 0; i < wFaltam.size(); ++i)
        m += (i == 0 ? "" : i + 1 == wFaltam.size() ? " e " : ", ") + wFaltam[i];
      throw Exception("O arquivo tem reduções Z do registro 60: informe " + m +
                      " (ou --sem-reducoes-z para não importá-las; nada foi importado).");
    }
  }

  // The participant, the registered observation and the observation text of the readings' per-CFOP
  // lines (the text may name the line's fields, as an observation of the registry does).
  int wTer60 = 0, wObs60 = 0;
  wCodigo("--participante-60", wTer60);
  wCodigo("--codigo-observacao-60", wObs60);
  const std::string wTextoObs60 = prOpcoes.count("--observacao-60") ? Trim(prOpcoes.at("--observacao-60")) : "";
  size_t wCaracteres = 0;
  for (unsigned char c : wTextoObs60) wCaracteres += (c & 0xC0) != 0x80;
  if (wCaracteres > 500) throw EUsoComando("O texto de --observacao-60 passa de 500 caracteres.");

  // The only document import of the database while it runs (the company must be registered).
  importar::TConexaoImportacao wCon(prOpcoes, wEmp);
  auto wCadastrado = [](const char* prTabela, const char* prColuna, int prCodigo) {
    if (prCodigo <= 0) return true;
    TTextoSQL q("select count(*) from ");
    q.Identificador(prTabela) << " where ";
    q.Identificador(prColuna) << " = " << prCodigo;
    return TConexaoBanco::Atual().ValorSQL(q.Texto()).AsInt64Def() > 0;
  };
  for (int c : {wOpcoes61.CodTer, wTer60})
    if (!wCadastrado("TTERCEIRO", "BDCODTER", c))
      throw Exception("Participante " + std::to_string(c) + " não cadastrado: nada foi importado.");
  if (!wCadastrado("OKA_BASE_TOBSERVACAO", "BDCODOBS", wObs60))
    throw Exception("Observação " + std::to_string(wObs60) + " não cadastrada: nada foi importado.");

  TComponent wDono(nullptr);
  auto wOpcao = [&](bool prMarcada) {
    auto* b = new TCheckBox_Padrao_KVT(&wDono);
    b->SetChecked(prMarcada);
    return b;
  };
  TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wDono, tspSingleProgressCancel);
  auto* w = TImportacaoSintegraMgr::CreateMgr(&wDono);
  w->setTipoImportacaoAutomatica(tiaTrovo);
  w->SetCodEmp(wEmp);
  w->SetDataIni(wIni);
  w->SetDataFim(wFim);
  w->SetArquivo(wArquivos.front());
  w->SetEditckEntrada(wOpcao(!prOpcoes.count("--sem-entradas")));
  w->SetEditckSaida(wOpcao(!prOpcoes.count("--sem-saidas")));
  w->SetEditckCTE(wOpcao(!prOpcoes.count("--sem-transporte")));
  w->SetEditckLancamentoProduto(wOpcao(!prOpcoes.count("--sem-produtos")));
  w->SetEditckParticipantes(wOpcao(!prOpcoes.count("--sem-participantes")));
  w->SetEditckInventario(wOpcao(!prOpcoes.count("--sem-inventario")));
  w->SetEditckProdutos(wOpcao(!prOpcoes.count("--sem-cadastro-produtos")));
  auto* wCombo = new TComboBox(&wDono);
  wCombo->SetItemIndex(wCondicao);
  w->SetComboCondPgto(wCombo);
  w->SetOpcoesRegistro61(wOpcoes61);
  w->SetEditckMRC(wOpcao(wReducoes));
  w->SetOpcoesRegistro60(wOpcoes60);
  w->SetEditckVlrBruto60I(wOpcao(prOpcoes.count("--valor-bruto-60i") > 0));
  auto wEdCodigo = [&](int prCodigo) {
    auto* e = new TEdit_Codigo_Search_KVT(&wDono);
    if (prCodigo > 0) e->SetValor(prCodigo);
    return e;
  };
  w->SetEditCodTer(wEdCodigo(wTer60));
  w->SetEditCODOBS(wEdCodigo(wObs60));
  auto* wEdObs = EditTexto(&wDono, wTextoObs60);
  w->SetEditOBSERVACAO(wEdObs);
  w->SetProgressBar(wBarra);
  std::vector<std::string> wRetidas;
  int64_t wDocumentos = 0;
  bool wGravou = false;
  {
    TRevisaoSintegra wRevisao(&wRetidas, &wDocumentos, wBarra, &wGravou);
    w->Execute();
  }
  wBarra->Finalize();
  importar::FimDaImportacao(wGravou);
  if (w->GetCancelado()) {
    std::cerr << "escrita: importação cancelada: nada foi gravado.\n";
    return cSaidaErro;
  }
  if (w->FImportacaoVazia && !w->GetRecusado() && w->GetNotasJaGravadas() == 0)
    std::cout << "Não há dados a serem importados! (" << wArquivos.front() << ")\n";
  // The readings go to the review beside the documents: they are counted apart.
  const std::string wMais = wReducoes && wGravou ? "; reduções Z: " + std::to_string(w->GetLeiturasLidas()) : std::string();
  const int wSaida = importar::ResumoImportacao(w->GetInconsistencias(), RecusadoSintegra,
                                                static_cast<size_t>(w->GetLinhasLidas()), wDocumentos, "Linhas lidas",
                                                wMais);
  for (const std::string& l : wRetidas) std::cout << l << "\n";
  return w->GetRecusado() ? cSaidaErro : wSaida;
}

}  // namespace importar_sintegra

TComando ComandoImportarSintegra() {
  return {"sintegra",
          "Importa as notas (registros 50, 51, 53, 61, 70, 71, 76 e 77), os produtos das notas (registro 54), as "
          "reduções Z (registro 60), o inventário (registro 74) e o cadastro de produtos (registro 75) de um arquivo "
          "Sintegra para uma empresa",
          {{"--banco", cDescricaoBanco},
           {"--empresa", "Código da empresa (o registro 10 do arquivo deve ter o seu CNPJ)", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--condicao", "Condição de pagamento das notas: vista (padrão) ou prazo"},
           {"--sem-entradas", "Não importa as notas de entrada", false, true},
           {"--sem-saidas", "Não importa as notas de saída", false, true},
           {"--sem-produtos", "Não grava os produtos das notas (registro 54)", false, true},
           {"--sem-transporte",
            "Não grava o complemento de transporte das saídas nem a carga transportada (registros 70 e 71)", false, true},
           {"--sem-participantes", "Não cadastra os participantes novos", false, true},
           {"--sem-inventario", "Não grava o inventário (registro 74)", false, true},
           {"--sem-cadastro-produtos", "Não grava o cadastro de produtos (registro 75)", false, true},
           {"--participante-61", "Código do participante das notas de venda do registro 61"},
           {"--natureza-61", "Natureza de operação (ou CFOP) das notas de venda do registro 61"},
           {"--sem-reducoes-z", "Não importa as reduções Z (registro 60)", false, true},
           {"--natureza-60",
            "Natureza de operação (ou CFOP) dos totalizadores tributados, isentos e não tributados das reduções Z"},
           {"--natureza-st-60", "Natureza de operação (ou CFOP) do totalizador de substituição tributária (F)"},
           {"--natureza-iss-60", "Natureza de operação (ou CFOP) do totalizador de ISS"},
           {"--condicao-60", "Condição de pagamento das reduções Z: vista (padrão) ou prazo"},
           {"--participante-60", "Código do participante das linhas por CFOP das reduções Z"},
           {"--codigo-observacao-60", "Código da observação cadastrada das linhas por CFOP das reduções Z"},
           {"--observacao-60", "Texto da observação das linhas por CFOP das reduções Z"},
           {"--valor-bruto-60i", "Valor de cada item do registro 60I = quantidade × valor unitário", false, true}},
          importar_sintegra::Executa,
          "Arquivo Sintegra"};
}

}  // namespace escrita::app
