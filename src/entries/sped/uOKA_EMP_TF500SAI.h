#pragma once
// F500 PIS/COFINS rows of exit item lines (OKA_EMP_TF500SAI): per CST, rate and nature of revenue,
// numbered within the item; written by the EFD Contribuições import, edited on their screen.

#include <map>
#include <set>
#include <memory>
#include <string>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"

namespace escrita {

class TOKA_BASE_TTABCSTPISMGR;
class TOKA_BASE_TTABCSTCOFMGR;

class TOKA_EMP_TF500SAI : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TF500SAI, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)
  KVT_COLUNA_INTEGER(ORDEMF500)
  KVT_COLUNA_INTEGER(CODCSTPIS)
  KVT_COLUNA_INTEGER(CODCSTCOF)
  KVT_COLUNA_VARIANT(CODNATREC)
  KVT_COLUNA_INTEGER(NATOP)
  KVT_COLUNA_CURRENCY(VLRREC)
  KVT_COLUNA_CURRENCY(BASEPIS)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(VLRPIS)
  KVT_COLUNA_CURRENCY(BASECOF)
  KVT_COLUNA_CURRENCY(ALIQCOF)
  KVT_COLUNA_CURRENCY(VLRCOF)
};

class TOKA_EMP_TF500SAIMGR : public TOKA_EMP_TF500SAI {
  KVT_CLASS(TOKA_EMP_TF500SAIMGR, TOKA_EMP_TF500SAI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TF500SAI)
  ~TOKA_EMP_TF500SAIMGR() override;

  // OKA_EMP_TF500SAI, "tbOKA_EMP_TF500SAI". Huge-file: the session table (tpIntegracao, packets of
  // 2000) with its own CST lookups; with prTypePost tpMemory: import posting in an import, else
  // memory numbered by BDORDEMF500; any other post type: table.
  static TOKA_EMP_TF500SAIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, TTypePost prTypePost,
                                        bool prHugeFileForTpIntegracao = false);

  bool Inicializa() override;
  // Staged rows reach their table with their exits (the exits commit copies them).
  bool GravaTemporarioNaBase() override;
  std::string GetDeleteHugeFileForTpIntegracao() override;

  void IniciaValues();
  void SetCodEmpLay(int v) { FCodEmpLay = v; }
  void SetChaveLayLay(int v) { FChaveLay = v; }
  void SetOrdemLay(int v) { FOrdemLay = v; }
  void SetOrdemF500Lay(int v) { FOrdemF500Lay = v; }
  void SetCodCSTPisLay(const std::string& v) { FCSTPisLay = v; }
  void SetCodCSTCofLay(const std::string& v) { FCSTCofLay = v; }
  void SetCodNatRecLay(int v) { FNatRecLay = v; }
  void SetNatOpLay(int v) { FNatOpLay = v; }
  void SetVlrRecLay(Currency v) { FVlrRecLay = v; }
  void SetBasePisLay(Currency v) { FBasePisLay = v; }
  void SetAliPisLay(Currency v) { FAliPisLay = v; }
  void SetVlrPisLay(Currency v) { FVlrPisLay = v; }
  void SetBaseCOFLay(Currency v) { FBaseCofLay = v; }
  void SetAliCOFLay(Currency v) { FAliCofLay = v; }
  void SetVlrCOFLay(Currency v) { FVlrCofLay = v; }
  void SetValorContabil(Currency v) { FValorContabil = v; }
  void SetIsSpedContri(bool v) { FIsSpedContri = v; }
  // The exit item writer writes the row of each line it posts (the importer gives the rest).
  void SetSetarRegistro(bool v) { FSetarRegistro = v; }
  bool GetSetarRegistro() const { return FSetarRegistro; }
  bool GetIsSpedContri() const { return FIsSpedContri; }
  void SetDAOCSTPIS(TOKA_BASE_TTABCSTPISMGR* p) { FDAOCSTPIS = p; }
  void SetDAOCSTCOF(TOKA_BASE_TTABCSTCOFMGR* p) { FDAOCSTCOF = p; }
  void SetDAOItem(TDAOFactory* p) { FDAOItem = p; }

  // Writes one row from the record values; within an entry a row never takes a number its item
  // already has.
  void SetRegistro();
  void PreencheDAOsAuxiliares();
  Currency TotalVlrItens();
  Currency GetDifTotItens();
  void AtualizaOrdem();
  // "TfrLancamentoF500" while the entry is not being browsed.
  void Show(TComponent* prSender);

private:
  int CodigoCST(TDAOFactory* prLookup, const std::string& prCampoCod, const std::string& prCampoCST,
                const std::string& prCST);

  int FCodEmpLay = -1, FChaveLay = -1, FOrdemLay = -1, FOrdemF500Lay = -1, FNatRecLay = -1, FNatOpLay = -1;
  std::string FCSTPisLay = "#", FCSTCofLay = "#";
  Currency FVlrRecLay, FBasePisLay, FAliPisLay, FVlrPisLay, FBaseCofLay, FAliCofLay, FVlrCofLay;
  Currency FValorContabil;
  bool FSetarRegistro = false;
  bool FIsSpedContri = false;
  int FSequencia = 1;
  int FChaveAnterior = -1;
  int FOrdemAnterior = -1;
  std::map<int, int> FMapaNatureza;          // nature of operation -> last number given to it
  std::map<int, std::set<int>> FOrdensItem;  // item order -> numbers its rows took (current entry)
  TOKA_BASE_TTABCSTPISMGR* FDAOCSTPIS = nullptr;
  TOKA_BASE_TTABCSTCOFMGR* FDAOCSTCOF = nullptr;
  TDAOFactory* FDAOItem = nullptr;
};

}  // namespace escrita
