#pragma once
// TBloco0: block 0 of the EFD ICMS/IPI file (opening, identification of the company and its
// accountant, and the registries the other blocks name), built last in a company's run and placed
// first in the file.

#include <string>
#include <vector>

#include "export/sped_fiscal/uBlocoPadrao.h"

namespace escrita {

class TfrStatusProcesso;
class TGuardaCodigo;

class TBloco0 : public TBlocoPadrao {
  KVT_CLASS(TBloco0, TBlocoPadrao)

public:
  TBloco0(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);

  // The whole block, in the file's order, into the block's list. prStatus may be null; without
  // prGuardaCodigo the account keeper of the code keepers is used.
  void Registros(TDaoAgregadoSped* DaoAgSped, TfrStatusProcesso* prStatus, TGuardaCodigo* prGuardaCodigo);

  // The layout version of a period starting on prDataIni.
  static std::string GetVersao(TDateTime prDataIni);
  // A list of addresses cut at its last "," (or ";") until it fits in 60 characters; then the first
  // 60 characters.
  static std::string GetCampoEmail(const std::string& prEmail);
  // Area code (two digits) and number (nine digits when it has nine, else eight); empty without a
  // number.
  static std::string GetCampoFone(int prDDD, const std::string& prFone);

  TStringList& GetListaBloco0() { return FListaBloco0; }

private:
  void GetREG0000();
  void GetREG0001();
  void GetREG0002();
  void GetREG0005();
  void GetREG0015();
  void GetREG0100();
  // Participants the other blocks named (0150), in the keeper's order.
  void GetREG0150();
  // Units (0190) and then products (0200) the other blocks named.
  void GetREG0190_0200();
  // The units collected, in their order (0190), each with its registry description.
  void GetREG0190();
  // The conversion factors (0220) of a product that the lines named, with their units collected; the
  // bar code from 2022.
  // The product lines (0200 and the registers under it) of block 0, built from their registers' tables
  // and kept with their register until the units (0190) that come before them are written.
  using TLinhasProduto = std::vector<std::pair<const char*, std::string>>;
  void GetREG0210(int prCodProd, TLinhasProduto& prLinhas);
  void GetREG0220(int prCodProd, TLinhasProduto& prLinhas);
  // The checks of a product row written in 0200 (validate option only).
  void ValidaREG0200(TDAOFactory& prPro, const std::string& prCodigo, const std::string& prTitulo);
  // Goods of the fixed-asset control the other blocks named (0300), each good acquired whole with
  // its cost centre and use (0305); their accounts and cost centres are collected for 0500 and 0600.
  void GetREG0300();
  void GetREG0305(TDAOFactory& prBem);
  // The query of the goods collected into the general data set (false when none was collected).
  bool GetDaoBem();
  // Natures of operation (0400), never under profile C.
  void GetREG0400();
  // Complementary-information texts (0450), in the keeper's order.
  void GetREG0450();
  // Observations (0460).
  void GetREG0460();
  // Accounts (0500) collected by the other registers.
  void GetREG0500();
  // Cost centres (0600) collected by 0305.
  void GetREG0600();
  void GetREG0990();
  // Adds "|" + prReg + "|" + each field + "|" to the block.
  void Linha(const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores);

  TStringList FListaBloco0;
  TGuardaCodigo* FListaCodigosConta = nullptr;  // handed
  TDAOFactory* FDAOCC = nullptr;                // the company's cost-centre types (owned, child)
};

}  // namespace escrita
