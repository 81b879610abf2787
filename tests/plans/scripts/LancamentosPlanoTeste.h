#pragma once
// Incoming entries of the scenario kit's companies saved through the header, item, product-line,
// several-rate and installment managers, as the entry screen saves them, for the tests of the plan
// builders: what the statements select and change is read back from the stored rows.

#include <string>
#include <utility>
#include <vector>

#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"

namespace escrita {
class TComponent;
}

namespace escrita::teste {

struct TProdutoPlano {
  TProdutoPlano(int prCSTPIS, const char* prAliqPIS, const char* prVlrPIS, int prCSTCOF, const char* prAliqCOF,
                const char* prVlrCOF)
      : CSTPIS(prCSTPIS), AliqPIS(prAliqPIS), VlrPIS(prVlrPIS), CSTCOF(prCSTCOF), AliqCOF(prAliqCOF), VlrCOF(prVlrCOF) {}
  int CSTPIS = 50;
  const char* AliqPIS = "0";
  const char* VlrPIS = "0";
  int CSTCOF = 50;
  const char* AliqCOF = "0";
  const char* VlrCOF = "0";
};

struct TItemPlano {
  TItemPlano(int prNatureza, const char* prAliq = "0", std::vector<const char*> prAliquotas = {},
             std::vector<TProdutoPlano> prProdutos = {})
      : Natureza(prNatureza), Aliq(prAliq), Aliquotas(std::move(prAliquotas)), Produtos(std::move(prProdutos)) {}
  int Natureza = 0;
  const char* Aliq = "0";
  const char* Valor = "100";
  std::vector<const char*> Aliquotas;  // several-rate rows
  std::vector<TProdutoPlano> Produtos;
  int CSTICMS = 0;
};

struct TEntradaPlano {
  TEntradaPlano(int prEmpresa, int prChave, std::vector<TItemPlano> prItens)
      : Empresa(prEmpresa), Chave(prChave), Itens(std::move(prItens)) {}
  int Empresa = 7;
  int Chave = 0;
  std::vector<TItemPlano> Itens;
  const char* Serie = nullptr;  // nullptr: none
  int Participante = 0;
  int CondPgto = 0;
  int Parcelas = 0;  // installments of 10.00 each
  const char* Numero = "100";
  int Dia = 5;  // of March 2024
};

// What a period run of plan prPlano over company 7's incoming entries of March 2024 left: its
// answer, session, statements, the abort state and message the builders left in the plan manager,
// the grouped-settlement lines and the problems it listed.
struct TExecucaoPlano {
  bool Gravou = false;
  int Sessao = 0;
  std::vector<std::string> Script;
  TTrocaAbortada Abortada = trocaNenhum;
  std::string Mensagem;
  std::vector<std::string> BaixasAgrupadas;
  std::vector<std::string> Inconsistencias;
  std::string Erro;  // what the run raised (an unattended run's closing warning), empty when nothing
};
// Runs the plan as the host's screen does, prFamilia registered as a family of statements for the
// run only.
TExecucaoPlano ExecutaPlanoEntradas(int prPlano, TFamiliaScriptsPeriodo prFamilia);

// Saves the entry (header, items, several rates, product lines, installments) through the managers.
void GravaEntradaPlano(TComponent& prDono, const TEntradaPlano& prEntrada);
// Saves an exit of 2024-03-05 (document number its key, payment condition 0, model prModelo, species
// prEspecie when given, note value the sum of its items) with its items (nature, accounting value)
// through the header and item managers.
void GravaSaidaPlano(TComponent& prDono, int prEmpresa, int prChave,
                     const std::vector<std::pair<int, const char*>>& prItens, const char* prEspecie = nullptr,
                     int prModelo = 55);
// Registers a nature of classification prClassificacao ("1.202") through the nature registry.
void GravaNaturezaPlano(TComponent& prDono, int prNatureza, const std::string& prClassificacao);
// Registers participant prCodigo with document prDoc (as written) through the participant registry.
void GravaParticipantePlano(TComponent& prDono, int prCodigo, const std::string& prDoc);

}  // namespace escrita::teste
