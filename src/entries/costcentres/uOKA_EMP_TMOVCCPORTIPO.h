#pragma once
// Cost-centre lines of each kind of fiscal row: items of incoming entries, exits and services,
// per-CFOP lines of Redução Z readings, and provisions and payments of real-estate operations. Each
// kind names its table, the column of its owning row's order and the side of lines stored without
// one; the lines are stored with their side as 0 (debit), 1 (credit) or 2 (both).

#include <string>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TOKA_BASE_TPLANOACOESCCAUTOMGR;

// Common storage of the kinds' lines.
class TOKA_EMP_TMOVCCTIPO_YKMGR : public TOKA_EMP_TMOVCCPADRAO_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVCCTIPO_YKMGR, TOKA_EMP_TMOVCCPADRAO_YKMGR)

public:
  using TOKA_EMP_TMOVCCPADRAO_YKMGR::TOKA_EMP_TMOVCCPADRAO_YKMGR;
  // Caption of the kind's lines in messages and reviews.
  virtual std::string GetNomeLancamento() const { return "Centro de custo"; }
  // Whether the table keeps the value given by an import.
  virtual bool TemValorImportado() const { return true; }
  // Queues with the save the replacement of the row's stored lines (the owning order's, for a kind
  // with one) by those held.
  void GravaLinhas(TContabilizacaoMGR& prContab) const override;

  // ---- import sessions
  // Session table of the kind's staged lines ("" when the kind stages none).
  virtual std::string GetTabelaSessao() const { return ""; }
  // Whether the kind's staged lines are written to its session table.
  virtual bool GravaTemporarioNaBase() const { return !GetTabelaSessao().empty(); }
  // Query of the session's inconsistencies the review lists ("" for a kind without one).
  virtual std::string GetSQLInconsistencias(int prSessao) const {
    (void)prSessao;
    return "";
  }
  // Review of a session: the lines held become the staged lines of the row the user stands on
  // (session, key and owning order, all above 0); nothing changes otherwise. Answers the number of
  // lines read, -1 when nothing was read.
  int ClickGrid(TConexaoBanco& prConexao, int prSessao, int prChave, int prOrdem);
};

#define ESCRITA_CC_TIPO(Classe, Tabela, Nome, Lado)                                                 \
  class Classe : public TOKA_EMP_TMOVCCTIPO_YKMGR {                                                  \
    KVT_CLASS(Classe, TOKA_EMP_TMOVCCTIPO_YKMGR)                                                     \
                                                                                                     \
  public:                                                                                            \
    explicit Classe(TComponent* prOwner) : TOKA_EMP_TMOVCCTIPO_YKMGR(prOwner) { SetDebCredPadrao(Lado); } \
    static Classe* CreateMgr(TComponent* prOwner) { return new Classe(prOwner); }                    \
    std::string GetTableName() const override { return Tabela; }                                     \
    std::string GetNomeLancamento() const override { return Nome; }                                  \
    ESCRITA_CC_TIPO_EXTRA                                                                            \
  };

#define ESCRITA_CC_TIPO_EXTRA
ESCRITA_CC_TIPO(TOKA_EMP_TMOVCCENTMGR, "OKA_EMP_TMOVCCENT", "Centro de custo de entradas", 'D')
#undef ESCRITA_CC_TIPO_EXTRA
#define ESCRITA_CC_TIPO_EXTRA                                                                       \
  std::string GetTabelaSessao() const override { return "TMP_OKA_EMP_TMOVCCSAI_TEMP"; }              \
  std::string GetSQLInconsistencias(int prSessao) const override;
ESCRITA_CC_TIPO(TOKA_EMP_TMOVCCSAIMGR, "OKA_EMP_TMOVCCSAI", "Centro de custo de saídas", 'C')
#undef ESCRITA_CC_TIPO_EXTRA
#define ESCRITA_CC_TIPO_EXTRA                                                                       \
  std::string GetCampoOrdem() const override { return "BDORDEMPGTO"; }                              \
  bool TemValorImportado() const override { return false; }
ESCRITA_CC_TIPO(TOKA_EMP_TMOVCCOPIMOBI_F200_PGTOMGR, "OKA_EMP_TMOVCCOPIMOBI_F200_PGTO", "Centro de custo", 'D')
#undef ESCRITA_CC_TIPO_EXTRA
#define ESCRITA_CC_TIPO_EXTRA                                                                       \
  bool TemColunaOrdem() const override { return false; }                                             \
  bool TemValorImportado() const override { return false; }
ESCRITA_CC_TIPO(TOKA_EMP_TMOVCCOPIMOBI_F200_PROVMGR, "OKA_EMP_TMOVCCOPIMOBI_F200_PROV", "Centro de custo", 'D')
#undef ESCRITA_CC_TIPO_EXTRA
#undef ESCRITA_CC_TIPO

// Services: the side of a line stored without one follows whether the service was issued (credit)
// or taken (debit).
class TOKA_EMP_TMOVCCSERMGR : public TOKA_EMP_TMOVCCTIPO_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVCCSERMGR, TOKA_EMP_TMOVCCTIPO_YKMGR)

public:
  using TOKA_EMP_TMOVCCTIPO_YKMGR::TOKA_EMP_TMOVCCTIPO_YKMGR;
  static TOKA_EMP_TMOVCCSERMGR* CreateMgr(TComponent* prOwner) { return new TOKA_EMP_TMOVCCSERMGR(prOwner); }
  std::string GetTableName() const override { return "OKA_EMP_TMOVCCSER"; }
  std::string GetNomeLancamento() const override { return "Centro de custo de serviços"; }
  void SetServicoEmitido(bool prEmitido) {
    ServicoEmitido = prEmitido;
    SetDebCredPadrao(prEmitido ? 'C' : 'D');
  }
  void Inicializa() override {
    TOKA_EMP_TMOVCCTIPO_YKMGR::Inicializa();
    SetServicoEmitido(false);
  }
  bool ServicoEmitido = false;
};

// Per-CFOP lines of a Redução Z reading, with the CFOP, payment condition and participant a plan
// was applied with.
class TOKA_EMP_TMOVCCREDZMGR : public TOKA_EMP_TMOVCCTIPO_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOVCCREDZMGR, TOKA_EMP_TMOVCCTIPO_YKMGR)

public:
  explicit TOKA_EMP_TMOVCCREDZMGR(TComponent* prOwner) : TOKA_EMP_TMOVCCTIPO_YKMGR(prOwner) { SetDebCredPadrao('C'); }
  static TOKA_EMP_TMOVCCREDZMGR* CreateMgr(TComponent* prOwner) { return new TOKA_EMP_TMOVCCREDZMGR(prOwner); }
  std::string GetTableName() const override { return "OKA_EMP_TMOVCCREDZ"; }
  std::string GetCampoOrdem() const override { return "BDORDEMVARCFOP"; }
  std::string GetTabelaSessao() const override { return "TMP_OKA_EMP_TMOVCCREDZ_TEMP"; }
  std::string GetSQLInconsistencias(int prSessao) const override;
  void Inicializa() override {
    TOKA_EMP_TMOVCCTIPO_YKMGR::Inicializa();
    BDCFOP.clear();
    BDCONDPGTO = 0;
    BDCODTER = 0;
  }
  // Applies the company's plan by the database to the per-CFOP lines of a reading session (the
  // reading dated prDataRedZ): every line of the session, or with prApenasNotaSelecionada the line
  // prChave/prOrdemVarCFOP only. The log lines go to prLog when given.
  std::vector<std::string> AplicaPlanoCCAutoPeloBanco(TConexaoBanco& prConexao, int prCodEmp, TDateTime prDataRedZ,
                                                      int prSessao, int prChave, int prOrdemVarCFOP,
                                                      bool prExcluirMesmoSemAplicar, bool prApenasNotaSelecionada,
                                                      TOKA_BASE_TPLANOACOESCCAUTOMGR* prLog);
  std::string BDCFOP;
  int BDCONDPGTO = 0;
  int BDCODTER = 0;
};

}  // namespace escrita
