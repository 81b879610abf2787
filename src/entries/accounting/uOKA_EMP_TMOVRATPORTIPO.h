#pragma once
// Apportionment managers of incoming entries, exits, services and Redução Z per-CFOP lines: each
// names its tables, proposes its lines from its own formulas and splits each posted line over the
// cost centres of the line (entries on the debit side, exits on the credit side, services issued
// on the credit and taken on the debit side; Redução Z lines are not split).

#include <string>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "entries/accounting/uOKA_EMP_TMOVRATPADRAO.h"

namespace escrita {

// Cost-centre split of apportionment lines (BDORDEMCC inside the line BDORDEMRAT of an item).
class TOKA_EMP_TMOVRATCCPADRAO_YKMGR : public TOKA_EMP_TMOVCCPADRAO_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVRATCCPADRAO_YKMGR, TOKA_EMP_TMOVCCPADRAO_YKMGR)

public:
  using TOKA_EMP_TMOVCCPADRAO_YKMGR::TOKA_EMP_TMOVCCPADRAO_YKMGR;
  bool TemColunaOrdemRat() const override { return true; }
};

#define ESCRITA_RATEIO_CC(Classe, Tabela, Lado)                                                     \
  class Classe : public TOKA_EMP_TMOVRATCCPADRAO_YKMGR {                                             \
    KVT_CLASS(Classe, TOKA_EMP_TMOVRATCCPADRAO_YKMGR)                                                \
                                                                                                     \
  public:                                                                                            \
    explicit Classe(TComponent* prOwner) : TOKA_EMP_TMOVRATCCPADRAO_YKMGR(prOwner) { SetDebCredPadrao(Lado); } \
    static Classe* CreateMgr(TComponent* prOwner) { return new Classe(prOwner); }                    \
    std::string GetTableName() const override { return Tabela; }                                     \
  };

ESCRITA_RATEIO_CC(TOKA_EMP_TMOVRATCCENTMGR, "OKA_EMP_TMOVRATCCENT", 'D')
ESCRITA_RATEIO_CC(TOKA_EMP_TMOVRATCCSAIMGR, "OKA_EMP_TMOVRATCCSAI", 'C')
ESCRITA_RATEIO_CC(TOKA_EMP_TMOVRATCCSERMGR, "OKA_EMP_TMOVRATCCSER", 'D')

#undef ESCRITA_RATEIO_CC

class TOKA_EMP_TMOVRATENTMGR : public TOKA_EMP_TMOVRATPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVRATENTMGR, TOKA_EMP_TMOVRATPADRAOMGR)

public:
  using TOKA_EMP_TMOVRATPADRAOMGR::TOKA_EMP_TMOVRATPADRAOMGR;
  // The manager with its cost-centre split manager (owned by the manager).
  static TOKA_EMP_TMOVRATENTMGR* CreateMgr(TComponent* prOwner, TConexaoBanco& prConexao);

  bool FoiCriadoProcessoRecontabiliza() const override { return true; }
  std::string GetDescricaoClasseRecontabiliza() const override { return "Rateios do movimento de entrada"; }
  std::string GetTableNameVinculo() const override { return "TOL_OKA_EMP_TMOVRATENT"; }
  std::string GetTableNameMovimento() const override { return "OKA_EMP_TMOVENT"; }
  std::string GetTableNameItens() const override { return "OKA_EMP_TMOVENTITENS"; }
  std::string GetTableTOLMovimento() const override { return "TOL_OKA_EMP_TMOVRATENT"; }
  std::string GetTableNameLinhas() const override { return "OKA_EMP_TMOVRATENT"; }
  std::string GetCampoData() const override { return "mov.bddataentradaent"; }
  char GetLadoCC() const override { return 'D'; }
  // IR of taken documents.
  int GetTipoApuracaoIR() const override { return FTipoApuracaoRetIRTom; }
  // The Funrural and royalties of the entry's rural-producer row.
  void SetValoresProdutorRural(Currency prFunrural, Currency prRoyalties) {
    FFUNRURAL = prFunrural;
    FROYALTIES = prRoyalties;
  }
  // Validating: a debit of the accounting value and a credit of it less the deductions (the value
  // itself without any); then one credit line per deduction above zero on its own formula.
  void GetPreRateio(bool prValidarLancamento) override;
};

class TOKA_EMP_TMOVRATSAIMGR : public TOKA_EMP_TMOVRATPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVRATSAIMGR, TOKA_EMP_TMOVRATPADRAOMGR)

public:
  using TOKA_EMP_TMOVRATPADRAOMGR::TOKA_EMP_TMOVRATPADRAOMGR;
  static TOKA_EMP_TMOVRATSAIMGR* CreateMgr(TComponent* prOwner, TConexaoBanco& prConexao);

  bool FoiCriadoProcessoRecontabiliza() const override { return true; }
  std::string GetDescricaoClasseRecontabiliza() const override { return "Rateios do movimento de saída"; }
  std::string GetTableNameVinculo() const override { return "TOL_OKA_EMP_TMOVRATSAI"; }
  std::string GetTableNameMovimento() const override { return "OKA_EMP_TMOVSAI"; }
  std::string GetTableNameItens() const override { return "OKA_EMP_TMOVSAIITENS"; }
  std::string GetTableTOLMovimento() const override { return "TOL_OKA_EMP_TMOVRATSAI"; }
  std::string GetTableNameLinhas() const override { return "OKA_EMP_TMOVRATSAI"; }
  char GetLadoCC() const override { return 'C'; }
  // Validating: a credit of the accounting value and a debit of the net; then one debit line per
  // deduction above zero.
  void GetPreRateio(bool prValidarLancamento) override;
};

class TOKA_EMP_TMOVRATSERMGR : public TOKA_EMP_TMOVRATPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVRATSERMGR, TOKA_EMP_TMOVRATPADRAOMGR)

public:
  using TOKA_EMP_TMOVRATPADRAOMGR::TOKA_EMP_TMOVRATPADRAOMGR;
  static TOKA_EMP_TMOVRATSERMGR* CreateMgr(TComponent* prOwner, TConexaoBanco& prConexao);

  bool FoiCriadoProcessoRecontabiliza() const override { return true; }
  std::string GetDescricaoClasseRecontabiliza() const override { return "Rateios do movimento de serviço"; }
  std::string GetTableNameVinculo() const override { return "TOL_OKA_EMP_TMOVRATSER"; }
  std::string GetTableNameMovimento() const override { return "OKA_EMP_TMOVSER"; }
  std::string GetTableNameItens() const override { return "OKA_EMP_TMOVSERITENS"; }
  std::string GetTableTOLMovimento() const override { return "TOL_OKA_EMP_TMOVRATSER"; }
  std::string GetTableNameLinhas() const override { return "OKA_EMP_TMOVRATSER"; }
  // Issued services split on the credit side, taken ones on the debit side.
  char GetLadoCC() const override { return FEmitido ? 'C' : 'D'; }
  int GetTipoApuracaoIR() const override { return FEmitido ? FTipoApuracaoRetIR : FTipoApuracaoRetIRTom; }
  void SetEmitidoLanSer(bool prEmitido) { FEmitido = prEmitido; }
  bool GetEmitidoLanSer() const { return FEmitido; }
  void SetISSQN(Currency prValor) { FISSQN = prValor; }
  void SetRETIRRF(Currency prValor) { FRETIRRF = prValor; }
  // Issued: credit of the accounting value, debit of the net, debit deductions on the SEREMI
  // formulas; taken: the reverse on the SERREC formulas.
  void GetPreRateio(bool prValidarLancamento) override;

private:
  bool FEmitido = true;
  Currency FISSQN;
  Currency FRETIRRF;
};

class TOKA_EMP_TMOVRATREDZVARCFOPMGR : public TOKA_EMP_TMOVRATPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVRATREDZVARCFOPMGR, TOKA_EMP_TMOVRATPADRAOMGR)

public:
  using TOKA_EMP_TMOVRATPADRAOMGR::TOKA_EMP_TMOVRATPADRAOMGR;
  static TOKA_EMP_TMOVRATREDZVARCFOPMGR* CreateMgr(TComponent* prOwner, TConexaoBanco& prConexao) {
    return new TOKA_EMP_TMOVRATREDZVARCFOPMGR(prOwner, prConexao);
  }

  bool FoiCriadoProcessoRecontabiliza() const override { return true; }
  std::string GetDescricaoClasseRecontabiliza() const override { return "Rateios de redução Z"; }
  std::string GetTableNameVinculo() const override { return "TOL_OKA_EMP_TMOVRATREDZVARCFOP"; }
  std::string GetTableNameMovimento() const override { return "OKA_EMP_TREDZ"; }
  std::string GetTableNameItens() const override { return "OKA_EMP_TREDZVARCFOP"; }
  std::string GetTableTOLMovimento() const override { return "TOL_OKA_EMP_TREDZVARCFOP"; }
  std::string GetTableNameLinhas() const override { return "OKA_EMP_TMOVRATREDZVARCFOP"; }
  std::string GetCampoOrdem() const override { return "BDORDEMVARCFOP"; }
  std::string GetCampoData() const override { return "mov.bdDATAREDZ"; }
  // Validating: the main pair of exits; no deduction lines.
  void GetPreRateio(bool prValidarLancamento) override;

  using TOKA_EMP_TMOVRATPADRAOMGR::GetSQLDeletaTolOnline;
  // The statements removing the apportionment links of a reading and the posting links of its
  // lines.
  std::vector<std::string> GetSQLDeletaTolOnline(int prCodEmp, int prChave) const;
  // Whether the line was removed from the apportionment in this edit.
  bool LinhaExcluida(int prCodEmp, int prChave, int prOrdem) const;
  // Whether a held line belongs to the line.
  bool TemLinha(int prCodEmp, int prChave, int prOrdem) const;
};

}  // namespace escrita
