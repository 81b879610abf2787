#pragma once
// The builder of the entry headers of one matched plan row: new series, new payment condition and
// the zeroing of the note value, with the run inputs it works from. Before a statement that may
// lose installments it asks the user (through the dialog responder; an unattended run answers no)
// and leaves the answer in the plan manager's abort state. It also removes the M220/M620 links of
// incoming entries whose product lines were left without PIS and COFINS.

#include <string>
#include <vector>

#include "plans/scripts/DadosScriptPadrao.h"

namespace escrita {

class TOKA_BASE_TPLANOACOESTROCAMGR;

class TDadosScriptLancamento : public TDadosScriptPadrao {
  KVT_CLASS(TDadosScriptLancamento, TDadosScriptPadrao)

public:
  explicit TDadosScriptLancamento(TComponent* prOwner) : TDadosScriptPadrao(prOwner) {}
  ~TDadosScriptLancamento() override;

  // Starts a plan row: table, series, new nature and new rate empty, row key 0, no zeroing,
  // payment condition kept (-1).
  void Inicializa();

  // Header table chosen by the operation (OKA_EMP_TMOVENT, OKA_EMP_TMOVSER or OKA_EMP_TMOVSAI).
  std::string FTableName;
  TROCA_CAMPO(std::string, Serie)  // new series, plain text; empty: kept
  TROCA_CAMPO(int, ChaveTroca)
  TROCA_CAMPO(TStringList*, ListaSqlTroca)  // handed
  TROCA_EXPRESSAO(WhereSql)                 // the screen's WHERE over alias lanfil
  TROCA_CAMPO(TParametroFiltroTroca*, ParametroTroca)  // handed
  TROCA_CAMPO(TNaturezaOperacaoMGR*, DAONatOpe)       // handed
  TROCA_CAMPO(TCADPRO_VINCMGR*, DAOProdutos)          // handed, not read
  TROCA_CAMPO(int, CodConfICMSSped)                   // the company's BDCODCONFICMSSPED
  TROCA_CAMPO(std::string, CodNatTroca)  // new nature (decimal digits) of the item builder; empty: none
  TROCA_EXPRESSAO(AliqICMSNovaNota)      // the lines' ICMS rate after the row, when it filters a rate
  bool FZerarVlrNota = false;            // zero the note value (the row's bdZERARVLR)
  TROCA_CAMPO(TNCMMGR*, DAONCM)          // handed, not read
  int FCondPgto = -1;                    // new payment condition; -1: kept
  bool FAplicouChave = false;            // the last operation produced the header statement
  TROCA_CAMPO(bool, ShowSegurancaProcesso)  // the user agreed to lose installments in this operation

  void SetCondPgto(int prValor) { FCondPgto = prValor; }
  void SetZerarVlrNota(bool prValor) { FZerarVlrNota = prValor; }

  // ---- script operations (each appends to the run's statement list)
  // The header statement after an item-line action: through the SPED table of the row's model when
  // the company keeps an ICMS SPED configuration and the row filters PIS or COFINS tax situations,
  // otherwise over the headers and items alone. Nothing without series, condition or zeroing.
  void SetScriptLancamentoAcaoItemLanc();
  // The header statement after a product-line action.
  void SetScriptLancamentoAcaoMovProd();
  // The UPDATE filtered through prTableNameSped (prModelo is carried, not read), and without it.
  void SetUpdateLancamento(const std::string& prTableNameSped, int prModelo);
  void SetUpdateLancamentoSemCSTPISCOF() { SetUpdateLancamento(std::string(), 0); }
  // The WHERE lines of the header statement, added to the statement buffer: item path (prWhereAux
  // the screen's selection over lan, its header part only) and product path (prWhereAux kept whole).
  void GetWhereItensLancamento(const TTextoSQL& prWhereAux, const std::string& prTableNameSped);
  void GetWhereProdLancamento(const TTextoSQL& prWhereAux, const std::string& prTableName,
                              const std::string& prTableProdName);
  // The installment checks: whether the entries the statement reaches (prWhere, its WHERE lines)
  // hold installments, or settlements posted together; the user is asked, and the answer is kept in
  // the plan manager. True when the run is aborted.
  bool ExistemBaixasPagas(const std::vector<std::string>& prWhere);
  bool ExistemBaixasAgrupadas(const std::vector<std::string>& prWhere);
  // The DELETE of the M220/M620 links of the selected incoming entries whose product lines carry no
  // PIS and no COFINS (other kinds: nothing).
  void ExcluirLancamentosM220();

  // The questions, as the user reads them.
  static const char* const cPerguntaParcelas;
  static const char* const cPerguntaBaixasAgrupadas;

private:
  // The tables of the run's kind.
  struct TTabelas {
    std::string Cabecalho, Itens, VarAliq, Produtos, Sufixo;
  };
  TTabelas Tabelas() const;
  bool Servicos() const;
  // The plan manager that owns the builder (its abort state), nullptr for another owner.
  TOKA_BASE_TPLANOACOESTROCAMGR* Plano() const;
  TTrocaAbortada Abortada() const;
  // Asks prPergunta with Sim and Não; an unattended run answers Não. Marks the run and its message.
  bool Pergunta(const std::string& prPergunta);
  // The WHERE lines of each path.
  std::vector<std::string> LinhasWhereItens(const TTextoSQL& prWhereAux, const std::string& prTableNameSped) const;
  std::vector<std::string> LinhasWhereProd(const TTextoSQL& prWhereAux, const std::string& prTableName,
                                           const std::string& prTableProdName) const;
  // The header filters of the row over lan: final consumer, species, series, model, payment condition.
  std::vector<std::string> LinhasFiltroCabecalho() const;
  // The rate condition over itens (v: the new rate expression, else the row's rate); empty without.
  std::string CondicaoAliquota(const std::string& prTabela, const std::string& prApelido, bool prEspaco) const;
  // The nature condition over ITENS (the new nature, else the filter's), empty without.
  std::string CondicaoNatureza() const;
  // The installment checks, the authorisation and the SET lines; then prWhere and the statement.
  void MontaUpdate(const std::vector<std::string>& prWhere);
  int Empresa() const;
};

}  // namespace escrita
