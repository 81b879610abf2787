/*
 * Creates and serves the joint production records of block K: headers K290 and K300, each with a
 * child table of items produced and one of inputs consumed. CriaFamilia builds a header and its
 * two children together, and in a huge import also aggregates the children to the header. The code
 * shared by both headers reaches the concrete table through virtual methods such as Membro and
 * GetChaveServidor. The four child managers differ only in names, codes and one flag, so a single
 * macro writes their methods. The CreateMgrFirst0 variants build one manager alone, with no
 * children attached.
 */
#include "import/stock/uProducaoConjuntaDBMGR.h"

#include "core/uYKTypes.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uProducaoConjuntaDBMGR_ {

// Framework code types of the products of the children: items produced, inputs consumed.
constexpr int cTipoProdutoItem = 306;
constexpr int cTipoProdutoInsumo = 234;

}  // namespace uProducaoConjuntaDBMGR_

using namespace uProducaoConjuntaDBMGR_;

// ---- header base ------------------------------------------------------------------------------

std::vector<TDAOFactory*> TOKA_EMP_TMOVK290_K300MGR::FilhosBlocoK() const {
  // Produced items come before consumed inputs. The tests matter because a manager from
  // CreateMgrFirst0 has no children, and then the list is empty.
  std::vector<TDAOFactory*> w;
  if (FDaoItemProduzido) w.push_back(FDaoItemProduzido);
  if (FDaoInsumoConsumido) w.push_back(FDaoInsumoConsumido);
  return w;
}

int TOKA_EMP_TMOVK290_K300MGR::ReservaChaves(int prEmp, int prQtd) {
  // GetChaveServidor gives the first key of the block, while this method returns the last: five
  // keys starting at 106 give 110. A first key of 0 or less counts as failure and gives 0.
  const int wPrimeira = GetChaveServidor(prEmp, 0, prQtd);
  return wPrimeira > 0 ? wPrimeira + prQtd - 1 : 0;
}

void TOKA_EMP_TMOVK290_K300MGR::GetConsulta(int prCodEmp, int prRef) {
  TTextoSQL w("SELECT * FROM ");
  w.Identificador(Membro().Tabela);
  TTextoSQL wOnde;
  // A company or reference of 0 adds no condition; with both at 0 the whole table is read.
  if (prCodEmp > 0) wOnde.Condicao(TTextoSQL("BDCODEMP = ") << prCodEmp);
  if (prRef > 0) wOnde.Condicao(TTextoSQL("BDREFLAN = ") << prRef);
  if (!wOnde.Vazio()) w << " " << wOnde;
  w << " ORDER BY BDCODEMP, BDCHAVE";
  CommandText(w.Texto());
}

template <class TPai, class TItem, class TInsumo>
TPai* TOKA_EMP_TMOVK290_K300MGR::CriaFamilia(TComponent* prOwner, const char* prTabela, bool prCad, bool prIntegracao,
                                            bool prHuge, const char* prCaption, const char* prContainer) {
  const bool wHuge = prIntegracao && prHuge;
  auto* w = CriaMgrTabela<TPai>(
      prOwner, LigacaoTabela(prTabela, prCad, prIntegracao, wHuge, "", std::string("tb") + prTabela, 4000));
  // The header is set up before the children are created, since CriaFilho copies the import
  // session of its owner at that moment and a session set later would not reach them.
  if (wHuge) w->ConfiguraImportacao(prCaption, prContainer, true, true);
  w->FDaoItemProduzido = TItem::CreateMgr(w, prCad, prIntegracao, prHuge);
  w->FDaoInsumoConsumido = TInsumo::CreateMgr(w, prCad, prIntegracao, prHuge);
  if (wHuge) w->AddAggregateDAO({w->FDaoItemProduzido, w->FDaoInsumoConsumido});
  return w;
}

// ---- K290 -------------------------------------------------------------------------------------

const TMembroBlocoK& TOKA_EMP_TMOVK290MGR::Membro() const {
  // Built once and shared by all instances, so it must hold nothing that depends on one manager.
  // The two column lists match position by position and differ only at the key, BDCHAVE against
  // BDEDITCHAVE.
  static const TMembroBlocoK m{
      "OKA_EMP_TMOVK290",
      {{"BDCHAVEK290", nullptr, "Lançamento K290 - Chave "}},
      false,
      {"BDCODEMP", "BDCHAVE", "BDDATAINI", "BDDATAFIN", "BDORDEMPROD", "BDREFLAN"},
      {"BDCODEMP", "BDEDITCHAVE", "BDDATAINI", "BDDATAFIN", "BDORDEMPROD", "BDREFLAN"}};
  return m;
}

TOKA_EMP_TMOVK290MGR* TOKA_EMP_TMOVK290MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  return CriaFamilia<TOKA_EMP_TMOVK290MGR, TOKA_EMP_TMOVK291MGR, TOKA_EMP_TMOVK292MGR>(
      prOwner, "OKA_EMP_TMOVK290", prCad, prIntegracao, prHugeFileForTpIntegracao,
      "K290 - Produção conjunta – ordem de produção", "FCK290");
}

TOKA_EMP_TMOVK290MGR* TOKA_EMP_TMOVK290MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TMOVK290", prCad, false, false, "", "tbOKA_EMP_TMOVK290");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVK290MGR>(prOwner, l);
}

bool TOKA_EMP_TMOVK290MGR::Inicializa() {
  TOKA_EMP_TMOVK290_K300::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TMOVK290MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient c(&Conexao());
  // The server's answer is taken as the last key of the block and turned into the first: 110 for
  // five keys gives 110 - 5 + 1 = 106, and for one key the value stays as it is. An answer of 0
  // for five keys becomes -4, which ReservaChaves catches by testing for a positive key.
  return c.GetChave_OKA_EMP_TMOVK290(prCodEmp, prChave, prQtdChave) - prQtdChave + 1;
}

void TOKA_EMP_TMOVK290MGR::ValidaSessao(TYKMetodosClient& prCliente, int prSessao) {
  prCliente.SetInconsistenciasBlocoK290(prSessao, GetSessaoTable("TCADPRO_VINCMGR"));
}

int TOKA_EMP_TMOVK290MGR::GetChaveOrdemProducao(int prCodemp, int prChave, const std::string& prOrdemProducao) {
  // Looks for another header with the same production order; 0 reports that there is none. prChave
  // leaves out the record being edited, so with the order in keys 12 and 30, editing 12 finds 30,
  // while a key of 0 excludes nothing. A company of 0 searches all companies, and the ordering
  // makes the lowest company and key win.
  TTextoSQL w("SELECT FIRST 1 BDCHAVE FROM OKA_EMP_TMOVK290 WHERE BDORDEMPROD = ");
  w.Literal(prOrdemProducao);
  if (prCodemp > 0) w << " AND BDCODEMP = " << prCodemp;
  if (prChave > 0) w << " AND BDCHAVE <> " << prChave;
  w << " ORDER BY BDCODEMP, BDCHAVE";
  auto wLinhas = Conexao().ConsultaSQL(w.Texto());
  return wLinhas.empty() ? 0 : static_cast<int>(wLinhas[0][0].AsInt64Def());
}

// ---- K300 -------------------------------------------------------------------------------------

const TMembroBlocoK& TOKA_EMP_TMOVK300MGR::Membro() const {
  // K300 has a single date and no production order, unlike K290 with its period and BDORDEMPROD,
  // so a search such as GetChaveOrdemProducao has no column to use here.
  static const TMembroBlocoK m{"OKA_EMP_TMOVK300",
                               {{"BDCHAVEK300", nullptr, "Lançamento K300 - Chave "}},
                               false,
                               {"BDCODEMP", "BDCHAVE", "BDDATA", "BDREFLAN"},
                               {"BDCODEMP", "BDEDITCHAVE", "BDDATA", "BDREFLAN"}};
  return m;
}

TOKA_EMP_TMOVK300MGR* TOKA_EMP_TMOVK300MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  return CriaFamilia<TOKA_EMP_TMOVK300MGR, TOKA_EMP_TMOVK301MGR, TOKA_EMP_TMOVK302MGR>(
      prOwner, "OKA_EMP_TMOVK300", prCad, prIntegracao, prHugeFileForTpIntegracao,
      "K300 - Produção conjunta – industrialização efetuada por terceiros", "FCK300");
}

TOKA_EMP_TMOVK300MGR* TOKA_EMP_TMOVK300MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TMOVK300", prCad, false, false, "", "tbOKA_EMP_TMOVK300");
  // Only the post type departs from the ordinary binding.
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TMOVK300MGR>(prOwner, l);
}

bool TOKA_EMP_TMOVK300MGR::Inicializa() {
  TOKA_EMP_TMOVK290_K300::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TMOVK300MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  // The same turn from last to first key as in K290, through K300's own server method;
  // ReservaChaves relies on both behaving alike.
  TYKMetodosClient c(&Conexao());
  return c.GetChave_OKA_EMP_TMOVK300(prCodEmp, prChave, prQtdChave) - prQtdChave + 1;
}

void TOKA_EMP_TMOVK300MGR::ValidaSessao(TYKMetodosClient& prCliente, int prSessao) {
  prCliente.SetInconsistenciasBlocoK300(prSessao, GetSessaoTable("TCADPRO_VINCMGR"));
}

// ---- children ---------------------------------------------------------------------------------

int TOKA_EMP_TMOVINSUMOK290_K300MGR::GetOrdemProdutoRepetido(int prCodEmp, int prChave, int prOrdem, int prCodProd) {
  // The search moves the dataset's own cursor, so the current position is kept here and restored
  // at the end; otherwise the caller's current row would change.
  const int wAtual = GetRecNo();
  int wOrdem = 0;
  for (First(); !Eof(); Next()) {
    if (CampoInteiro("BDCODEMP") != prCodEmp || CampoInteiro("BDCHAVE") != prChave ||
        CampoInteiro("BDCODPROD") != prCodProd)
      continue;
    const int wEncontrada = CampoInteiro("BDORDEM");
    if (wEncontrada != prOrdem) wOrdem = wEncontrada;
    break;
  }
  if (wAtual > 0) SetRecNo(wAtual);
  return wOrdem;
}

void TOKA_EMP_TMOVINSUMOK290_K300MGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoInsumosK290_K300", prSender, {TObjetoTela(this)});
}

template <class T>
T* TOKA_EMP_TMOVINSUMOK290_K300MGR::CriaFilho(TComponent* prOwner, const char* prTabela, bool prCad, bool prIntegracao,
                                             bool prHuge, const char* prContainer) {
  const bool wHuge = prIntegracao && prHuge;
  // Outside an import the orders are generated in memory (post type 2 on BDORDEM).
  auto* w = CriaMgrTabela<T>(prOwner, LigacaoTabela(prTabela, prCad, prIntegracao, wHuge, prIntegracao ? "" : "BDORDEM",
                                                    std::string("tb") + prTabela, 4000));
  w->SetTipoAgregacaoTreeView(2);
  if (wHuge) {
    w->SetFieldsContainerName(prContainer);
    // The owner may be a component that is not a manager; the cast then gives null and the session
    // is left as it is.
    if (auto* wDono = dynamic_cast<TDAOFactory*>(prOwner)) w->SetSessaoImp(wDono->GetSessaoImp());
  }
  return w;
}

template <class T>
T* TOKA_EMP_TMOVINSUMOK290_K300MGR::CriaFilhoFirst0(TComponent* prOwner, const char* prTabela, bool prCad) {
  // Unlike CriaFilho, no order column is generated here and neither tree aggregation nor import
  // session is set.
  TLigacaoTabela l = LigacaoTabela(prTabela, prCad, false, false, "", std::string("tb") + prTabela);
  l.TypePost = tpFirst0;
  return CriaMgrTabela<T>(prOwner, l);
}

// Writes the methods of one child manager. Reg and Pai are pasted into names: K291 and K290 give
// table OKA_EMP_TMOVK291, columns BDCHAVEK290 and BDORDEMK291, container FCK291 and the server
// call GetOrdemK291, so a new register needs a client method of that form. Despite its name,
// GetChaveServidor obtains an order within the key here. NewDaoConsulta makes a separate manager
// in query mode under the same owner. Each line but the last must end in a backslash, so a comment
// to the end of the line cannot stand inside.
#define ESCRITA_FILHO_PRODUCAO_CONJUNTA(Classe, Reg, Pai, Tipo, TipoProduto, Caption, Consulta, Bloqueia)         \
  const TMembroBlocoK& Classe::Membro() const {                                                                 \
    static const TMembroBlocoK m{"OKA_EMP_TMOV" #Reg,                                                           \
                                 {{"BDCHAVE" #Pai, "BDORDEM" #Reg, "Lançamento " #Reg " - Chave ", ", Ordem "}}, \
                                 true,                                                                          \
                                 {"BDCODEMP", "BDCHAVE", "BDORDEM", "BDCODPROD", "BDQTDITEM"},                  \
                                 {"BDCODEMP", "BDEDITCHAVE", "BDORDEM", "BDCODPROD", "BDQTDITEM"}};             \
    return m;                                                                                                   \
  }                                                                                                             \
  Classe* Classe::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, bool prHugeFileForTpIntegracao) { \
    return CriaFilho<Classe>(prOwner, "OKA_EMP_TMOV" #Reg, prCad, prIntegracao, prHugeFileForTpIntegracao,        \
                             "FC" #Reg);                                                                        \
  }                                                                                                             \
  Classe* Classe::CreateMgrFirst0(TComponent* prOwner, bool prCad) {                                            \
    return CriaFilhoFirst0<Classe>(prOwner, "OKA_EMP_TMOV" #Reg, prCad);                                        \
  }                                                                                                             \
  bool Classe::Inicializa() {                                                                                   \
    TOKA_EMP_TMOVINSUMOK290_K300::Inicializa();                                                                 \
    if (Bloqueia) FBloqClienteInformarChave = true;                                                             \
    return true;                                                                                                \
  }                                                                                                             \
  TOKA_EMP_TMOVINSUMOK290_K300MGR* Classe::NewDaoConsulta() { return CreateMgr(Owner(), false, false, false); } \
  int Classe::GetChaveServidor(const std::string& prCodEmp, const std::string& prChave, int prOrdem) {         \
    TYKMetodosClient c(&Conexao());                                                                             \
    return c.GetOrdem##Reg(prCodEmp, prChave, prOrdem);                                                         \
  }                                                                                                             \
  std::string Classe::GetCaption() const { return Caption; }                                                    \
  std::string Classe::GetCaptionConsulta() const { return Consulta; }                                           \
  int Classe::GetTipoCodigo() const { return Tipo; }                                                            \
  int Classe::GetTipoProduto() const { return TipoProduto; }

// The last argument blocks typing of the key for K291 and K292; for K301 and K302 the setting of
// the base remains. The parent argument has to match the header that CriaFamilia pairs with the
// class, since it forms the name of the key column.
ESCRITA_FILHO_PRODUCAO_CONJUNTA(TOKA_EMP_TMOVK291MGR, K291, K290, tcLanK291, cTipoProdutoItem,
                                "Itens produzidos - K291", "Consulta de itens produzidos - ^K291", true)
ESCRITA_FILHO_PRODUCAO_CONJUNTA(TOKA_EMP_TMOVK292MGR, K292, K290, tcLanK292, cTipoProdutoInsumo,
                                "Insumos consumidos - K292", "Consulta de insumos consumidos - ^K292", true)
ESCRITA_FILHO_PRODUCAO_CONJUNTA(TOKA_EMP_TMOVK301MGR, K301, K300, tcLanK301, cTipoProdutoItem,
                                "Itens produzidos - K301", "Consulta de itens produzidos - ^K301", false)
ESCRITA_FILHO_PRODUCAO_CONJUNTA(TOKA_EMP_TMOVK302MGR, K302, K300, tcLanK302, cTipoProdutoInsumo,
                                "Insumos consumidos - K302", "Consulta de insumos consumidos - ^K302", false)
#undef ESCRITA_FILHO_PRODUCAO_CONJUNTA

}  // namespace escrita
