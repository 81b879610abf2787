#pragma once
// What every block writer of the EFD Contribuições file shares: the register counter that block 9
// lists, and the writer base with the writer's own lines and the small field routines (participant
// test, account registration for register 0500, product and CFOP codes).
//
// Lines are built by the official files' line base (core/uLinhaArquivoOficial.h) from the register
// tables of uRegistrosEfdContribuicoes.h and typed values; every line a writer appends is counted
// once in its own counter under its register, where it is added.

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/uLinhaArquivoOficial.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TDAOFactory;
class TInconsistencias_KVT;
class TParserFormulaKVT;
class TStringListWriter;

namespace contribuicoes {

class TDaoAgregado;
class TCOD_CTA;

// The registers of one writer and how many lines carry each (the official files' counter).
class TContaRegistros : public arquivo::TContagemRegistros {
public:
  // Adds prIncremento (negative allowed) to the register, or with prZerar sets it to 0. An absent
  // register is added with prIncremento, unless prZerar (then nothing happens).
  void SomaRegistro(const std::string& prRegistro, bool prZerar, int prIncremento) {
    if (prZerar)
      Zera(prRegistro);
    else
      Soma(prRegistro, prIncremento);
  }
  int GetQuantidadeReg(const std::string& prRegistro) const { return Quantidade(prRegistro); }
  // 1 (the block's closing line, counted only after it is written) plus every count.
  int GetQuantidadeBloco() const { return Total() + 1; }
};

// What a writer reaches through its owner (the export driver): the inconsistency list of the run.
class TDonoBlocos {
public:
  virtual ~TDonoBlocos() = default;
  virtual TInconsistencias_KVT* GetInconsistencias() = 0;
  // The identifier of the run whose database procedures left lines for the current company (empty
  // without one).
  virtual std::string GetIdExecucao() const { return {}; }
  // The export screen's option to take the ICMS out of the PIS/COFINS bases.
  virtual bool GetExclusaoICMS() const { return false; }
};

class TBlocoPadrao : public TComponent {
  KVT_CLASS(TBlocoPadrao, TComponent)

public:
  TBlocoPadrao(TComponent* AOwner, TDaoAgregado* prDaoAgregado);
  ~TBlocoPadrao() override;

  // Appends the writer's block to the file list; empty in the base.
  virtual void SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal);

  // ---- properties
  TContaRegistros* GetContaRegistros() const { return FContaRegistros.get(); }
  TDaoAgregado* GetDaoAgregado() const { return FDaoAgregado; }
  TComponent* GetBloco0() const { return FBloco0; }
  void SetBloco0(TComponent* prValor) { FBloco0 = prValor; }
  TComponent* GetBlocoM() const { return FBlocoM; }
  void SetBlocoM(TComponent* prValor) { FBlocoM = prValor; }
  TStringListWriter& GetListaBlocoPrinc() const { return *FListaBlocoPrinc; }
  int GetQuantidadeBloco() const { return FContaRegistros->GetQuantidadeBloco(); }
  // The formula parser of the writers that evaluate configured formulas (owned; made on first use).
  TParserFormulaKVT* GetParserFormulaKVT();

  // ---- field routines
  // Whether the participant of the current row of a document dataset is exported: never without
  // participant; always unless the model (BDMODELO) is "65"; for an NFC-e only a foreign
  // participant (BDCODPAISTER other than 30) or one with a valid CPF or CNPJ (BDCGCTER) that is not
  // one repeated character.
  static bool ExportaParticipante(TDAOFactory& prDaoLan);
  // Registers an account for register 0500 in the run's collector and answers its record; nothing
  // when account, year and standard plan are all empty. Missing referential data is reported as
  // information under "Conta referencial não informada".
  TCOD_CTA* fGuardaCODCTA(const std::string& prConta, const std::string& prAnoConta, const std::string& prPlaPadrao,
                          const std::string& prContaRef, const std::string& prPlaPadraoRef, const std::string& prCTALON,
                          const std::string& prReg, const std::string& prChave, const std::string& prCODCTA);
  // BDCODSAIDA when not empty, else bdCODPROD as text when greater than 0, else empty.
  static std::string GetCodProdSaida(TDAOFactory& prDao);
  // BDCODSAIDA of the current row, or empty.
  static std::string GetCodProdSaidaSetSearch(TDAOFactory& prDao);
  // The first four digits of a nature code (51021 -> "5102"); empty for 0 or less.
  static std::string GetConfCFOP(int prCFOP);

protected:
  // Builds the line of the register from its table and values (one per field), appends it to the
  // writer's own lines (or to prLista) and counts it under the register.
  void AddLinha(const arquivo::TRegistro& prRegistro, std::initializer_list<arquivo::TValorCampo> prValores) {
    AddLinha(*FListaBlocoPrinc, prRegistro, std::span<const arquivo::TValorCampo>(prValores.begin(), prValores.size()));
  }
  void AddLinha(const arquivo::TRegistro& prRegistro, std::span<const arquivo::TValorCampo> prValores) {
    AddLinha(*FListaBlocoPrinc, prRegistro, prValores);
  }
  void AddLinha(TStringListWriter& prLista, const arquivo::TRegistro& prRegistro,
                std::span<const arquivo::TValorCampo> prValores);
  // The lines of the processes a holder cites (its list of records with STR_NumProc and
  // STR_OrdemProc), number and origin, under the register; with prSoComNumero a process without
  // number gives no line.
  template <class TProc, class TLista>
  void AddLinhasProcessos(const TLista& prLista, const arquivo::TRegistro& prRegistro, bool prSoComNumero) {
    for (int j = 0; j < prLista.Count(); ++j) {
      const auto& w = *prLista.template Objeto<TProc>(j);
      if (prSoComNumero && w.STR_NumProc.empty()) continue;
      AddLinha(prRegistro, {w.STR_NumProc, w.STR_OrdemProc});
    }
  }
  // The framing of a block: X001 (indicator 0 with movement, 1 without), the writer's own lines,
  // then X990 with the block's line count; X001 and X990 are counted. prAposAbertura, when given,
  // runs once X001 is in the list, before the writer's lines.
  void EnquadraBloco(TStringListWriter& prListaPrincipal, const std::string& prBloco, bool prTemMovimento,
                     const std::function<void()>& prAposAbertura = nullptr);
  // The driver's inconsistency list, found through the owner; nullptr without a driver.
  TInconsistencias_KVT* Inconsistencias() const;
  // The run identifier of the driver (empty without a driver).
  std::string IdExecucao() const;

  std::unique_ptr<TContaRegistros> FContaRegistros;  // owned
  TDaoAgregado* FDaoAgregado = nullptr;              // not owned
  TComponent* FBloco0 = nullptr;                     // not owned
  TComponent* FBlocoM = nullptr;                     // not owned
  std::unique_ptr<TStringListWriter> FListaBlocoPrinc;  // owned
  TParserFormulaKVT* FParserFormulaKVT = nullptr;  // owned (component child)
  // The account registration of the writers kept in memory (blocks D, F, M, P and 1): the on-line
  // account of a new record is the code to export whenever the company exports the accounting
  // account (else the on-line account given), and an account without referential account is told
  // as required for the register.
  bool FContaDosBlocosMemoria = false;
};

}  // namespace contribuicoes
}  // namespace escrita
