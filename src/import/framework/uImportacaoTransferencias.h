#pragma once
// Transfer detection: while reading, an importer asks the list of the database's companies whether
// a note's participant is one of them (a transfer between branches, a service taken by a company
// the office also keeps) and records such notes with the detector; after the import the detector
// asks the user whether to import them into the other companies too and opens the host's transfer
// screen with them.
// The company list is an immutable snapshot: each detector takes a fresh one when created and keeps
// it, so a list is never freed while a detector or importer still reads it.

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace escrita {

struct TItemListaCNPJ {
  std::string CNPJ;
  std::string IE;
  int CodEmp = 0;
  int Codter = 0;  // the participant registered with the company's CNPJ, 0 when none
  std::string NomeEmp;
};

class TListaCNPJEmpresas {
public:
  explicit TListaCNPJEmpresas(std::vector<TItemListaCNPJ> prItens) : FItens(std::move(prItens)) {}

  // The shared snapshot, read from the database when there is none.
  static std::shared_ptr<const TListaCNPJEmpresas> GetInstancia();
  // Discards the shared snapshot (those already taken stay valid); the next GetInstancia reads again.
  static void LiberarInstancia();
  // The companies of the database (those of billing client type 3 left out), in query order.
  static std::vector<TItemListaCNPJ> CriarLista();

  bool Existe(const std::string& prCNPJ, const std::string& prIE, bool prServico) const {
    return IndiceDe(prCNPJ, prIE, prServico) >= 0;
  }
  // The first item of that CNPJ and, unless prServico, of that IE too; -1 when none.
  int IndiceDe(const std::string& prCNPJ, const std::string& prIE, bool prServico) const;
  TItemListaCNPJ GetItem(int prIndice) const { return FItens.at(prIndice); }
  int ContaEmpresa(const std::string& prCNPJ) const;
  int Count() const { return static_cast<int>(FItens.size()); }
  // Writes "ListaCNPJEmpresas.csv" in the data folder and answers its path.
  std::string ToString() const;

private:
  const std::vector<TItemListaCNPJ> FItens;
};

struct TDadosCadastrais {
  int CodEmp = 0;
  int CodTer = 0;
  std::string CNPJEmp;
  std::string CNPJTer;
  std::string IEEmp;
  std::string IETer;
  std::string NomeEmp;
};

struct TDadosTransferencia {
  TDadosCadastrais Origem;
  TDadosCadastrais Destino;
  Variant NumDocIni;
  TDateTime Data;
  std::string ChaveNFe;
  int TipoMovimento = 0;  // 1 entry, 2 exit, 3 service taken
  bool Check = true;
  std::string CaminhoArquivo;
};

// The collected notes, held in memory.
class TDadosImportacaoTransferenciaMGR : public TDAOFactory {
  KVT_CLASS(TDadosImportacaoTransferenciaMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  static TDadosImportacaoTransferenciaMGR* CreateMgr(TComponent* prOwner);
};

class TImportacaoTransferencias : public TComponent {
  KVT_CLASS(TImportacaoTransferencias, TComponent)

public:
  explicit TImportacaoTransferencias(TComponent* prOwner);
  ~TImportacaoTransferencias() override;

  // This detector's snapshot of the companies (taken fresh at creation).
  const TListaCNPJEmpresas& GetListaCNPJEmpresas() const { return *FLista; }
  void SetImportacaoFinanceiro(bool prFinanceiro) { FImportacaoFinanceiro = prFinanceiro; }
  // Records a note whose participant is a company of the database (prServico: by CNPJ alone);
  // prDados.Destino is filled. False (nothing recorded) when the participant is not one.
  bool AddLancamentoTransferencia(TDadosTransferencia& prDados, bool prServico);
  // Asks whether to import the collected notes into the other companies and opens the screen on Yes.
  void Executar();
  // Opens the host's transfer screen with the collected notes.
  void Show();
  TDadosImportacaoTransferenciaMGR* GetDados() const { return FDados; }
  bool GetImportacaoContinua() const { return FImportacaoContinua; }

private:
  void Inicializar();
  TDadosImportacaoTransferenciaMGR* FDados = nullptr;
  std::shared_ptr<const TListaCNPJEmpresas> FLista;
  bool FImportacaoContinua = false;
  bool FImportacaoFinanceiro = false;
};

}  // namespace escrita
