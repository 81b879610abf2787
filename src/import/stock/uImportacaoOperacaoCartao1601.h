#pragma once
// The record through which the SPED file import stages card operations by payment institution and
// intermediary (1601): per line the caller resets it, fills the line's values and calls SetRegistro,
// which resolves both participants and appends one row to the 1601 manager it is handed.
//
// A participant is resolved by where the importer found it: 0 the participant registry (by code,
// else by CNPJ/CPF, the registry's own masked text or its digits, else by a nickname equal to that
// text), 1 the participants staged by the import (by CNPJ/CPF, else by code); any other place
// leaves it unresolved, and a row with an unresolved participant is written all the same. Keys count
// the rows of each company (1, 2 ... a company met again goes on from its own last key).

#include <map>
#include <string>
#include <vector>

#include "import/framework/uParticipantesRegistroImportacao.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TDAOFactory;
class TOKA_EMP_TMOVOPECARTAO1601MGR;

class TImportacaoOperacaoCartao1601 : public TComponent {
  KVT_CLASS(TImportacaoOperacaoCartao1601, TComponent)

public:
  explicit TImportacaoOperacaoCartao1601(TComponent* prOwner);
  ~TImportacaoOperacaoCartao1601() override;

  void SetDaoLancOpeCartao1601(TOKA_EMP_TMOVOPECARTAO1601MGR* prDao) { FDaoLancOpeCartao1601 = prDao; }
  void SetDAOTerceiro(TDAOFactory* prDao) { FDAOTerceiro = prDao; }
  void SetOwner(TComponent* prOwner) { FOwner = prOwner; }

  // Values of the line (the importer writes them after InicializaVariaveis).
  int FCodEmpLay = 0;
  int FCodParIPLay = 0, FAltCodParIPLay = 0;
  std::string FCNPJTerIP = "#";
  int FCodParITLay = 0, FAltCodParITLay = 0;
  std::string FCNPJTerIT = "#";
  int FRefLay = 0;
  Currency FVlrVendasLay, FVlrServicoLay, FVlrTotalLay;

  // The resolved participants: code (0 when not resolved), name and CNPJ/CPF as found.
  int FCodTerIP = 0, FCodTerIT = 0;
  std::string FNomeTerIP, FNomeTerIT;

  // Clears the resolved participants (codes 0, names and both CNPJ/CPF texts empty).
  void InicializaVariaveis();
  // Always false: every line appends a row.
  bool ExisteRegistro() const { return false; }
  void SetDadosTerceirosIP();
  void SetDadosTerceirosIT();
  // Without the import's participants while a participant is to be found among them, the warning
  // "Faltou setar o DAO de Terceiros" and nothing written.
  void SetRegistro();
  int GetChaveLancamento() const { return FChaveLancamento; }

private:
  void Resolve(int prModo, int prCodLay, std::string& prCNPJ, int& prCodTer, std::string& prNome);
  void ResolveNaBase(int prCodLay, std::string& prCNPJ, int& prCodTer, std::string& prNome);

  TOKA_EMP_TMOVOPECARTAO1601MGR* FDaoLancOpeCartao1601 = nullptr;
  TDAOFactory* FDAOTerceiro = nullptr;
  TComponent* FOwner = nullptr;
  std::map<int, int> FSeqChave;  // company -> its last key
  int FChaveLancamento = 0;
  TBuscaParticipanteRegistro FBase;  // the registry's lookup
};

}  // namespace escrita
