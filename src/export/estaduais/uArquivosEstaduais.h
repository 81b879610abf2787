#pragma once
// The files of a state declaration written one per company and reference (GIA-ES, GIA-PR, GIA-RO): each
// made whole in memory by the declaration and saved whole (Windows-1252, CR LF), or refused with its
// reason; the task of each company with a file reported once.

#include <functional>
#include <string>
#include <vector>

namespace escrita {

struct TArquivosEstaduais {
  std::vector<std::string> Arquivos;  // the paths saved, in order
  std::vector<std::string> Recusas;   // "Empresa n, MM/AAAA: reason"
};

// For each company of prEmpresas (codes as text) and reference from prRefIni to prRefFim (prRefIni alone
// when prRefFim is 0): the lines of prLinhas (empty, with the reason in its last argument, refuses it)
// saved in prPasta under prNome. prCancelado, when given, stops before the next company and month.
TArquivosEstaduais GravaArquivosEmpresaMes(
    const std::vector<std::string>& prEmpresas, int prRefIni, int prRefFim, const std::string& prPasta,
    const std::function<std::string(int, int)>& prNome,
    const std::function<std::vector<std::string>(int, int, std::string&)>& prLinhas,
    const std::function<bool()>& prCancelado);

}  // namespace escrita
