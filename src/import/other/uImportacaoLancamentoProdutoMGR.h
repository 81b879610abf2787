#pragma once
// TImportacaoLancamentoProdutoMGR: the product lines (the per-product detail of the items) of a
// company's stored incoming and outgoing entries, read from a comma-separated file of the standard
// entry layout's family. No entry is created here: every line is attached to the item of an entry
// already stored in the period (document number, model, species, series, participant and nature of
// operation) and staged, with that entry's key and item order, in the product-line manager of its
// direction; the review confirms them. A line whose entry or product is not found, or that does not
// follow the layout, is refused with its number and never staged; a date that does not read, or a
// failing lookup of the entries, stops the run and nothing of it is kept.
//
// Ownership: the managers and writers are components of a holder the manager frees with each new
// run; the lists of keys are the run's.

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/kvt/dao/Importacao_EmpresaDataIniFim_Torvane_MGR.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TOKA_EMP_TMOVPROENTMGR;
class TOKA_EMP_TMOVPROSAIMGR;
class TImportacaoMovProEnt;
class TImportacaoMovProSai;
class TUtilImportacao_Padrao_YK_Treeview;

class TImportacaoLancamentoProdutoMGR : public TImportacao_EmpresaDataIniFim_Torvane_MGR {
  KVT_CLASS(TImportacaoLancamentoProdutoMGR, TImportacao_EmpresaDataIniFim_Torvane_MGR)

public:
  explicit TImportacaoLancamentoProdutoMGR(TComponent* prOwner);
  ~TImportacaoLancamentoProdutoMGR() override;
  static TImportacaoLancamentoProdutoMGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;
  // The run: the file read line by line, each line staged on its entry's item, then the review
  // (unattended kinds 2 and 3 confirm without a screen).
  void Execute() override;
  void IniciaProcesso() { Execute(); }
  bool ImplementouTorvane() const { return true; }
  // The run comes from the scheduler; nothing here depends on it.
  void isTrovo(bool /*prValor*/) {}

  void CriaDAONodos() override;
  void SetListaDAOInconsistencias() override;
  // The stored product lines of the entries the run touched, for the review to hold back a line
  // already stored.
  void CarregaRegistrosDaosHugeFile() override;
  void ChamaProcessoTreeView() override;

  TOKA_EMP_TMOVPROENTMGR* GetProdutosEntrada() const { return FProdutosEntrada; }
  TOKA_EMP_TMOVPROSAIMGR* GetProdutosSaida() const { return FProdutosSaida; }
  // The key of every entry a line was attached to (repeats included), per direction.
  const std::vector<int>& GetChavesEntrada() const { return FChavesEntrada; }
  const std::vector<int>& GetChavesSaida() const { return FChavesSaida; }
  int GetLinhasLidas() const { return FLinhasLidas; }
  // An unattended run (kinds 2 and 3) with a packet size above 0 keeps no line staged while it
  // reads: each line that passes is set aside in a work file, and the review confirms the lines
  // of each side in packets of that size, in the reading order, all in one transaction. The findings, their order and every stored column are those of
  // the review of the whole file. 0 (the default, and always with a screen): every line staged.
  void SetTamanhoPacote(int prLinhas) { FTamanhoPacote = prLinhas; }
  int GetTamanhoPacote() const { return FTamanhoPacote; }
  // The user cancelled: nothing was kept.
  bool GetInterrompido() const { return FInterrompido; }
  // The unattended review confirmed the staged lines.
  bool GetConfirmado() const { return FConfirmado; }
  bool GetImportacaoVazia() const { return FImportacaoVazia; }

  // ---- the layout's rules ----
  // Column 3: "E" (as written) is an incoming line; anything else outgoing.
  static bool LinhaDeEntrada(const std::string& prColuna3);
  // Column 19: the CFOP filled on the right with "0" to seven characters (5102 -> 5102000); 0 when
  // it is no number.
  static int NaturezaDaColuna(const std::string& prColuna19);
  // Column 21: "S" or "SIM" (any case) -> "TRUE", anything else "FALSE".
  static std::string MovimentoFisico(const std::string& prColuna21);
  // The statements that fill the key table prTabela with (company, key) of every key: the first
  // block empties the table; a block holds at most 201 inserts (the first 200) and 30,720
  // characters before it is closed and the next one opened.
  static std::vector<std::string> BlocosChaves(const std::string& prTabela, int prCodEmp,
                                               const std::vector<int>& prChaves);

private:
  // An item of a stored entry of the period, as the lookup gives it.
  struct TItemLookup {
    int Chave = 0, Ordem = 0, CodNat = 0;
    std::string CGCTer, ApelidoTer;
  };
  void Libera();
  // The company's entries and items of the period, per direction, by their document; raises with
  // the database's reason when the lookup fails.
  void PreparaConsulta();
  void CarregaProdutos();
  // One line (its number prLinha): checked and staged (Tudo), only checked, its entry's key counted
  // (Verifica), or only staged, a line already checked (Grava); the item it belongs to (with its
  // direction in prEntrada), or nullptr when the line was refused or is out of the period.
  enum class TPasso { Tudo, Verifica, Grava };
  const TItemLookup* SetDados(int prLinha, const std::vector<std::string>& prValores, TPasso prPasso,
                              bool& prEntrada);
  // A line set aside for the review in packets: where its text is in the work file, and its number.
  struct TLinhaGuardada {
    int64_t Posicao = 0;
    uint32_t Tamanho = 0;
    int Linha = 0;
  };
  void GuardaLinha(bool prEntrada, int prLinha, const std::string& prTexto);
  bool RevisaoEmPacotes() const;
  // The review of the set-aside lines, packet by packet, with the review utility prRevisao.
  bool ConfirmaEmPacotes(TUtilImportacao_Padrao_YK_Treeview* prRevisao);
  void FechaGuardadas();
  void Recusa(int prLinha, const std::string& prMotivo);
  // The item the line belongs to, or nullptr.
  const TItemLookup* AtualizaChavesRegistro(bool prEntrada, const std::string& prParticipante,
                                            const std::string& prChaveDocumento, int prCodNat) const;
  void SetRegistrosExistentes();
  static std::string ChaveDocumento(int prModelo, const std::string& prEspecie, const std::string& prSerie,
                                    long long prNumero);

  TComponent* FDono = nullptr;  // holds the managers and writers of a run
  TOKA_EMP_TMOVPROENTMGR* FProdutosEntrada = nullptr;
  TOKA_EMP_TMOVPROSAIMGR* FProdutosSaida = nullptr;
  TImportacaoMovProEnt* FImportacaoMovProEnt = nullptr;
  TImportacaoMovProSai* FImportacaoMovProSai = nullptr;
  // Document key -> the items of the entries of that document (incoming, outgoing).
  std::unordered_map<std::string, std::vector<TItemLookup>> FLookupEntrada, FLookupSaida;
  // The company's product links: code of the file -> product of the registry.
  std::map<std::string, int> FProdutos;
  std::vector<int> FChavesEntrada, FChavesSaida;
  int FTamanhoPacote = 0;
  // The work file of the set-aside lines, and those of each side (incoming, outgoing).
  std::FILE* FGuardadas = nullptr;
  int64_t FTamanhoGuardadas = 0;
  std::vector<TLinhaGuardada> FGuardadasLado[2];
  int FLinhasLidas = 0;
  bool FInterrompido = false;
  bool FConfirmado = false;
};

}  // namespace escrita
