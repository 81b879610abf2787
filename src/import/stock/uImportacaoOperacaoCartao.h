#pragma once
// The record writer through which the SPED file import stages card operations (1600): one row per
// call of SetRegistro, with the operator resolved from the import's participants and a local key
// that the review's confirmation replaces by the server's.

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"

#include <map>
#include <string>

namespace escrita {

class TDAOFactory;
class TOKA_EMP_TMOVOPECARTAOMGR;

class TImportacaoOperacaoCartao : public TComponent {
  KVT_CLASS(TImportacaoOperacaoCartao, TComponent)

public:
  explicit TImportacaoOperacaoCartao(TComponent* prOwner);
  ~TImportacaoOperacaoCartao() override;

  void SetDaoLancOpeCartao(TOKA_EMP_TMOVOPECARTAOMGR* prDao) { FDaoLancOpeCartao = prDao; }
  void SetDAOTerceiro(TDAOFactory* prDao) { FDAOTerceiro = prDao; }
  void SetOwner(TComponent* prOwner) { FOwner = prOwner; }

  // Values of one line (set after InicializaVariaveis).
  void SetCodEmpLay(int prValor) { FCodEmpLay = prValor; }
  void SetCodTerLay(int prValor) { FCodTerLay = prValor; }
  void SetAltCodTerLay(int prValor) { FAltCodTerLay = prValor; }
  void SetRefLay(int prValor) { FRefLay = prValor; }
  void SetCodTipoLay(int prValor) { FCodTipoLay = prValor; }
  void SetVlrDebitoLay(Currency prValor) { FVlrDebitoLay = prValor; }
  void SetVlrCreditoLay(Currency prValor) { FVlrCreditoLay = prValor; }

  // Clears what the previous line resolved.
  void InicializaVariaveis();
  // Always false: every line appends a row.
  bool ExisteRegistro() const { return false; }
  // The operator's code, CNPJ and name from the import's participants; a stored participant (flag 0)
  // they do not hold keeps its code.
  void SetDadosTerceiros();
  // Appends the line's row. Its key counts the company's rows of this writer (1, 2 ...; another
  // company counts on its own, and a company met again goes on from its own last key). Without
  // participants for a staged operator, warns and writes nothing.
  void SetRegistro();
  int GetChaveLancamento() const { return FChaveLancamento; }

private:
  TOKA_EMP_TMOVOPECARTAOMGR* FDaoLancOpeCartao = nullptr;
  TDAOFactory* FDAOTerceiro = nullptr;
  TComponent* FOwner = nullptr;

  int FCodEmpLay = -1;
  int FCodTerLay = -1;
  int FAltCodTerLay = -1;
  int FRefLay = -1;
  int FCodTipoLay = -1;
  Currency FVlrDebitoLay;
  Currency FVlrCreditoLay;

  std::map<int, int> FSeqChave;  // company -> its last local key
  int FChaveLancamento = 0;
  int FCodTer = 0;
  std::string FNomeTer;
  std::string FCNPJTer;
};

}  // namespace escrita
