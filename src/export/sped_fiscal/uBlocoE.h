#pragma once
// TBlocoE: block E of the EFD ICMS/IPI file (ICMS and IPI assessments): the own ICMS assessment
// (E100 to E116), the ICMS-ST assessment per state (E200 to E250), the rate differential and
// poverty fund per state (E300 to E316); the IPI part (E500 on) is written by the database and
// appended by the driver before E990.

#include <string>

#include "export/sped_fiscal/uBlocoPadrao.h"

namespace escrita {

class TBlocoE : public TBlocoPadrao {
  KVT_CLASS(TBlocoE, TBlocoPadrao)

public:
  TBlocoE(TComponent* AOwner, TContaReg* prContaReg, TGuardaCodigos* prCodigos, bool prValidarExportacao);

  // Remembers the aggregate and the count the driver gives (worksheet rows + procedure lines). E001
  // itself is placed first in the block by GetREGE990, with indicator 0 whenever the block carries
  // any line (or prNumReg > 0).
  void GetREGE001(TDaoAgregadoSped* DaoAgSped, int prNumReg);
  // E100 with the own assessment (E110 to E116), when the aggregate holds worksheet values; without
  // them, under the validate option, a message when the block has adjustments, obligations or
  // procedure lines.
  void GetREGE100();
  // E200 to E250 for every state of the ICMS-ST assessment.
  void GetREGE200();
  // E300 to E316 for every state of the DIFAL/FCP assessment.
  void GetREGE300();
  // E001 at the top, E990 at the end with the block's lines, E990 included.
  void GetREGE990();

  // True for the models whose key the E113 and E240 carry: "55", "57", "67", "63".
  static bool VerificaBDDOCFIS(const std::string& prDocFis);

  TStringList& GetListaBlocoE() { return FListaBlocoE; }

private:
  void GetREGE110();
  void GetREGE111();
  void GetREGE112(const Variant& prOrdem);
  void GetREGE113(const Variant& prOrdem);
  void GetREGE115();
  // One E115 line (nothing without a code; the value with prCasas decimals).
  void PreencheE115(const std::string& prCodigo, double prValor, const std::string& prDescricao, int prCasas);
  // The E115 values of the company's configuration plan.
  void PreencheConfiguracaoimportacaoE115();
  void GetREGE116();
  void GetREGE210();
  void GetREGE220();
  void GetREGE230(const Variant& prOrdem);
  void GetREGE240(const Variant& prOrdem);
  void GetREGE250();
  void GetREGE310();
  void GetREGE311();
  void GetREGE312(const Variant& prOrdem);
  void GetREGE313(const Variant& prOrdem);
  void GetREGE316(bool prE310ComValor, const std::string& prSiglaUF, int prRefUltimoValor);
  // The process rows of an adjustment (E112, E230, E312) and its documents (E113 or E240).
  void EscreveProcessos(const arquivo::TRegistro& prReg, TDAOFactory* prDao, const Variant& prOrdem);
  void EscreveDocumentos(bool prE113, TDAOFactory* prDao, const Variant& prOrdem);
  // Adds the line built from the register and its fields (each followed by "|").
  void Escreve(const arquivo::TRegistro& prReg, std::initializer_list<arquivo::TValorCampo> prValores);
  void Escreve(const arquivo::TRegistro& prReg, const std::vector<arquivo::TValorCampo>& prValores);
  // An informative message under the validate option, with the company prefix on the title.
  void Informa(const std::string& prMensagem, const std::string& prTitulo);

  TStringList FListaBlocoE;
  int FNumRegE001 = 0;
  bool FE001 = false;
};

}  // namespace escrita
