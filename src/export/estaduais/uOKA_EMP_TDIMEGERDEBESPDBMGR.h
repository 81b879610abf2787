#pragma once
// The DIME rows a company keeps by hand: special debits (OKA_EMP_TDIMEGERDEBESP) with the E116
// obligation each makes (origin 138, link TOL_OKA_EMP_TDIMEGERDEBESP_E116), tax payments
// (OKA_EMP_TDIMEGERPAGTOIMP) and special regimes (OKA_EMP_TDIMEGERREGESP, whose order the database
// gives), with the accounting title and entry kind of a regime's origin.

#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TConexaoBanco;
class TInconsistencias_KVT;

// A special debit as its link pass reads it.
struct TDebitoEspecialDime {
  int Empresa = 0;
  int Ordem = 0;
  int Referencia = 0;
  int CodRec = 0;              // key of TCODREC
  Variant CodRecClasseVenc;    // revenue code of the due-date class (Null: none)
  Variant ClasseVenc;          // due-date class (Null: none)
  TDateTime Vencimento;
  Currency Valor;
};

class TTOL_OKA_EMP_TDIMEGERDEBESP_E116MGR {
public:
  // Removes the debit's link, and with it the obligation it made.
  static void ExecutaDeleteLancamentosAjusteE116(TConexaoBanco& prConexao, const TDebitoEspecialDime& prDebito);
  // When the E116 rule allows it (the company's SPED configuration prConfIcmsSped): one new order,
  // the obligation of origin 138 (null columns written as NULL) and its link. Answers the order
  // written (0: none).
  static int ExecutaInsertsLancamentosAjusteE116(TConexaoBanco& prConexao, const TDebitoEspecialDime& prDebito,
                                                 int prConfIcmsSped);
};

// The screens' query of the special debits, with their item, revenue code and due-date class; prWhere
// (program-built, starting with its keyword, or empty) filters the table before the joins.
class TOKA_EMP_TDIMEGERDEBESPMGR {
public:
  static std::string GetConsulta(const TTextoSQL& prWhere);
  // A new order of a special debit of the company from the application server (the highest of a
  // block of prQtd; prOrdem, the current one, unused).
  static int GetChave_Servidor(TConexaoBanco& prConexao, int prEmpresa, int prOrdem, int prQtd);
};

// The screens' query of the tax payments, with their origin, revenue code and due-date class; prWhere
// (program-built, starting with its keyword, or empty) comes after the joins.
class TOKA_EMP_TDIMEGERPAGTOIMPMGR {
public:
  static std::string GetConsulta(const TTextoSQL& prWhere);
};

class TOKA_EMP_TDIMEGERREGESP : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TDIMEGERREGESP, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEMREGESP)
  KVT_COLUNA_INTEGER(REFREGESP)
  KVT_COLUNA_STRING(IDENTIFICACAOREGESP)
  KVT_COLUNA_INTEGER(ORIGEMREGESP)
  KVT_COLUNA_CURRENCY(VALORREGESP)
  KVT_COLUNA_STRING(DESCRICAOCOMPLEMENTAR)
  KVT_COLUNA_INTEGER(CODPLANOONLINE)
  KVT_COLUNA_INTEGER(CHAVEPLANOONLINE)
};

// A special-regime row and its posting: saved with the validate-posting flag on and an account
// configuration key, its earlier posting (link TOL_OKA_EMP_TDIMEGERREGESP of the key to remove) goes
// and one posting is made with the accounts of that configuration (the title of the origin's export
// code) in the plan; re-accounting posts again the rows of a period whose account key is above 1.
class TOKA_EMP_TDIMEGERREGESPMGR : public TOKA_EMP_TDIMEGERREGESP {
  KVT_CLASS(TOKA_EMP_TDIMEGERREGESPMGR, TOKA_EMP_TDIMEGERREGESP)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDIMEGERREGESP)
  // "TBOKA_EMP_TDIMEGERREGESP" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", with the
  // on-line accounting of the fiscal bookkeeping (kind 100).
  static TOKA_EMP_TDIMEGERREGESPMGR* CreateMGR(TComponent* prOwner, bool prCad);

  // What the screen sets before saving a row with its posting.
  void SetChaveConta(int prChave) { FChaveConta = prChave; }
  void SetChaveExclusao(int prChave) { FChaveExclusao = prChave; }
  void SetCodigoExp(int prCodigo) { FCodigoExp = prCodigo; }
  void SetPlano(int prPlano) { FPlano = prPlano; }
  void SetValor(Currency prValor) { FValor = prValor; }
  void SetData(TDateTime prData) { FData = prData; }
  void SetValidarOnline(bool prValor) { FValidarOnline = prValor; }
  bool GetValidarOnline() const { return FValidarOnline; }
  // The entry kind of the last posting (GetCompHist of its export code; 0: none yet).
  int GetTipoLancamento() const { return FTipoLancamento; }
  // The order of the row last posted at save, as the database holds it (a row saved without one
  // keeps 0 in memory until it is read again).
  int GetOrdemGravada() const { return FOrdemGravada; }

  // At save: nothing more without a key above 0 and the flag on. Otherwise the earlier posting's
  // link goes, a row saved without an order is posted under the one the database gave it, and one posting is
  // made on the date and value set ("*REF" of the complement the month of the date, MM/YYYY); the
  // flag is then off.
  bool OnLine() override;
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Regimes especiais da DIME"; }
  // The rows of the company in the period's references whose account key is above 1, posted again
  // on the last day of their reference under plan prNovoPlano.
  bool ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano, int prEmpresa,
                     TInconsistencias_KVT* prLista) override;
  // The deletion of the period's links (their postings go with them) before the re-accounting.
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prPlanoNovo,
                                                         int prEmpresa);
  // Removes the posting of the company's row of order prChave (its link) at once.
  void DeleteOnline(int prEmpresa, int prChave);
  static std::string GetSQLDeletaTolOnline(int prEmpresa, int prChave);

  // The accounting configuration title of a regime origin's export code (1, 3, 13, 14, 16 to 19;
  // empty for any other).
  static std::string TituloConfiguracao(int prCodigoExp);
  // The accounting-entry kind of a regime origin's export code (145 to 152; 42 for any other).
  static int GetCompHist(int prCodigoExp);
  // The rows re-accounting posts again: those of the company in the references whose account key
  // is above 1 (order, reference, value, account key, their origin's export code).
  static std::string SQLRecontabiliza(int prEmpresa, int prRefIni, int prRefFim);
  // The screens' query of the special regimes with their origin (rows of an unknown origin left
  // out); prWhere (program-built, starting with its keyword, or empty) comes after the join.
  static std::string GetConsulta(const TTextoSQL& prWhere);

private:
  // One posting of the row of order prOrdem: accounts of configuration prChave of plan prPlano for
  // the export code's title, value, date; answers whether it was queued.
  bool Posta(int prEmpresa, int prOrdem, int prPlano, int prChave, int prCodigoExp, Currency prValor,
             TDateTime prData);

  int FChaveConta = 0;
  int FChaveExclusao = 0;
  int FCodigoExp = 0;
  int FPlano = 0;
  Currency FValor;
  TDateTime FData;
  bool FValidarOnline = false;
  int FTipoLancamento = 0;
  int FOrdemGravada = 0;
};

}  // namespace escrita
