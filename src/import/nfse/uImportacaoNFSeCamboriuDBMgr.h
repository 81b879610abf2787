#pragma once
// TImportacaoNFSeCamboriuDBMgr: the manager of the Camboriú layout (ISS layout code 15). Its parser
// reads the files of a normal run; without it (the financial import, or before the parser is
// installed) the manager reads the municipal two-file text export itself: a header file (name
// beginning with "C", one note per line) and its detail file (the same name beginning with "D",
// one service item per line), both separated by ";". It writes one import record per note and
// activity, the A170 lines of each record's items, and the note's ISS complement row (taxation
// code and tax substitution) in both paths.

#include <memory>
#include <string>
#include <vector>

#include "import/nfse/uImportacaoNFSeMGR.h"

namespace escrita {

class TOKA_EMP_TMOVSERISS_PADRAO_MGR;
class TImportacaoA170;

class TImportacaoNFSeCamboriuDBMgr : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoNFSeCamboriuDBMgr, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  ~TImportacaoNFSeCamboriuDBMgr() override;
  // A process object without a table, with the Camboriú parser when it is installed.
  static TImportacaoNFSeCamboriuDBMgr* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;
  // Taxation letter of a note: "I" 3, "P" 5, "R" 4 (ISS withheld), "S" 2, "T" 6, anything else 1.
  static int getTributacao(const std::string& prLetra);
  // Situation letter of a note: "C" or "E" 2 (cancelled), "N" 0, anything else -1.
  static int GetSituacaoNF(const std::string& prLetra);
  // The detail file of a header file: its folder, "D", its name from the second character on.
  static std::string ArquivoDetalhes(const std::string& prArquivo);
  TClientDataSet* GetCdsItens() const { return FCdsItens; }
  TOKA_EMP_TMOVSERISS_PADRAO_MGR* GetCamboriuISS() const { return FCamboriuISS; }
  void pLancaA170ISS(TOKA_EMP_TA170MGR* prA170, const std::string& prCodServico) override;
  bool GetLancaA170ISS() const override { return FLancaA170; }

protected:
  void CriaDAONodos() override;
  void ValidaArquivo(const std::string& prArquivo) override;
  void GetDadosSeparador(const std::string& prSeparador) override;
  std::string GetTipoNF(const std::string& prTipo) override { return prTipo; }
  void SetDadosISS() override;
  void SetDadosEspecificosLayoutNFSe(TNF_SERV& prNota) override;
  void CriaDAONodosISS() override;
  void SetAggregatesISS() override;
  int GetTipoISS() override { return 15; }

private:
  void criaDataSetItens();
  void pPreencheDataSetItens(const std::string& prArquivo);
  // The current import record posted and written through the layout road.
  void GravaRegistro();

  TClientDataSet* FCdsItens = nullptr;  // owned by the manager
  bool primeiroItem = false;
  std::vector<std::string> FSLa170;     // value;description of the A170 lines of the current record
  Currency FValorRetISS;
  TOKA_EMP_TMOVSERISS_PADRAO_MGR* FCamboriuISS = nullptr;  // owned by the entries' manager
  std::unique_ptr<TImportacaoA170> FImportacaoA170;
  bool FLancaA170 = false;
  // The header line being written (own reader), and the note of the parser being written.
  std::vector<std::string> FCamposCabecalho;
  bool FLeituraPropria = false;
  std::string FTributacaoNota, FSTNota;
  std::vector<int> FChavesComComplemento;
};

}  // namespace escrita
